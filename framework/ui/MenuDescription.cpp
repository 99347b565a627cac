/*
 * Builds a Menu tree from text, one line at a time. A lambda splits the line into tokens and acts
 * on its leading keyword, adding items to the menu at the back of the `open` stack. POPUP pushes a
 * new menu on that stack and END pops it, so nesting follows the order of the lines. A failed line
 * ends the parse, and the caller then gets no menu at all, however much was already built.
 */
#include "framework/ui/MenuDescription.h"

#include "framework/ui/DescriptionText.h"

#include <vector>

namespace Orbwright {

using namespace Win32;

namespace {

// Reads GRAYED / DISABLED / CHECKED words from tokens[first...].
bool ReadStates(const std::vector<DescriptionToken>& tokens, size_t first, unsigned& state,
                std::string& error)
{
    // Cleared first, then the words are ORed in, so order and repeats make no difference: GRAYED
    // CHECKED gives MF_GRAYED | MF_CHECKED, and no words give 0.
    state = 0;
    for (size_t i = first; i < tokens.size(); ++i) {
        const std::string& word = tokens[i].text;
        if (tokens[i].quoted) {
            error = "unexpected string \"" + word + "\"";
            return false;
        }
        if (word == "GRAYED")
            state |= MF_GRAYED;
        else if (word == "DISABLED")
            state |= MF_DISABLED;
        else if (word == "CHECKED")
            state |= MF_CHECKED;
        else {
            error = "unknown state " + word;
            return false;
        }
    }
    return true;
}

}  // namespace

MenuDescription ParseMenuDescription(std::string_view text, std::string* errorOut)
{
    MenuDescription result;
    std::unique_ptr<Menu> root;
    // These raw pointers survive later appends because every Menu sits on the heap, owned by
    // `root` or by a unique_ptr in its parent's item. open[0] is the bar itself.
    std::vector<Menu*> open;  // popups being filled, innermost last
    std::vector<DescriptionToken> tokens;
    std::string error;

    const bool ok = ForEachDescriptionLine(text, [&](int number, std::string_view line) {
        auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(number) + ": " + message;
            return false;
        };
        std::string tokenError;
        if (!TokenizeDescriptionLine(line, tokens, tokenError))
            return fail(tokenError);
        if (tokens.empty())
            return true;
        const std::string& keyword = tokens[0].text;
        if (tokens[0].quoted)
            return fail("a line starts with a keyword, not a string");

        if (keyword == "MENU") {
            if (root)
                return fail("a second MENU");
            if (tokens.size() != 2)
                return fail("MENU takes one name");
            result.name = tokens[1].text;
            root = std::make_unique<Menu>();
            open.push_back(root.get());
            return true;
        }
        if (!root)
            return fail(keyword + " before MENU");
        if (keyword == "END") {
            if (tokens.size() != 1)
                return fail("END takes nothing");
            // The bar at open[0] must stay, since the lines that follow append through
            // open.back().
            if (open.size() <= 1)
                return fail("END without POPUP");
            open.pop_back();
            return true;
        }
        if (keyword == "SEPARATOR") {
            if (tokens.size() != 1)
                return fail("SEPARATOR takes nothing");
            open.back()->AppendSeparator();
            return true;
        }
        unsigned state = 0;
        if (keyword == "POPUP") {
            if (tokens.size() < 2 || !tokens[1].quoted)
                return fail("POPUP needs its text in quotes");
            if (!ReadStates(tokens, 2, state, tokenError))
                return fail(tokenError);
            auto popup = std::make_unique<Menu>();
            // Taken before the move, which leaves `popup` null. From then on the parent owns the
            // menu.
            Menu* inner = popup.get();
            open.back()->AppendPopup(std::move(popup), tokens[1].text, state);
            open.push_back(inner);
            return true;
        }
        if (keyword == "ITEM") {
            if (tokens.size() < 3 || tokens[1].quoted || !tokens[2].quoted)
                return fail("ITEM needs a command number and its text in quotes");
            const auto id = ParseDescriptionNumber(tokens[1].text, 0, 0xFFFF);
            if (!id)
                return fail("bad command number " + tokens[1].text);
            if (!ReadStates(tokens, 3, state, tokenError))
                return fail(tokenError);
            open.back()->AppendString(static_cast<unsigned>(*id), tokens[2].text, state);
            return true;
        }
        return fail("unknown keyword " + keyword);
    });

    // Both checks require `ok`, so the message of a failed line is not overwritten here.
    if (ok && !root)
        error = "no MENU line";
    else if (ok && open.size() > 1)
        error = "a POPUP is not closed with END";
    if (!error.empty()) {
        if (errorOut)
            *errorOut = error;
        // `root` still owns the partial tree and destroys it on return. The name is cleared too,
        // so a failed result carries nothing over.
        result.name.clear();
        return result;
    }
    result.menu = std::move(root);
    return result;
}

}  // namespace Orbwright
