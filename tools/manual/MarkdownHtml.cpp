/*
 * Turns Markdown text into one complete HTML page held in a string. The input is split into lines,
 * then a single pass looks at how a line begins to choose its block, and the chosen branch
 * consumes its lines and moves the shared index on. Plain lines gather in a paragraph buffer,
 * which must be flushed before a block of another kind is written. Text reaches the page through
 * Escape, either directly or by way of Inline, which adds the code spans.
 */
#include "MarkdownHtml.h"

#include <sstream>
#include <vector>

namespace {

// Works in one pass, so the ampersand of an entity just written is not escaped again. Other bytes
// pass through unchanged, which keeps UTF-8 text whole.
std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Escaped text with `code` spans.
std::string Inline(std::string_view text)
{
    std::string out;
    bool code = false;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text counts as a delimiter, so the piece after the last backtick is
        // written too.
        if (i == text.size() || text[i] == '`') {
            out += Escape(text.substr(start, i - start));
            if (i < text.size())
                out += code ? "</code>" : "<code>";
            // The end of the text flips the flag as well. Two backticks give true, false, true,
            // which is balanced; a single one gives true, false, and the span still has to be
            // closed.
            code = !code;
            start = i + 1;
        }
    }
    if (!code)  // an unclosed span
        out += "</code>";
    return out;
}

// Expects a row that starts with a pipe, hence the start at 1. A cell is stored when its closing
// pipe is met, so "| a | b |" gives "a" and "b", and text after the last pipe is dropped.
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '|') {
            const size_t b = cell.find_first_not_of(' ');
            const size_t e = cell.find_last_not_of(' ');
            cells.push_back(b == std::string::npos ? std::string() : cell.substr(b, e - b + 1));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

}  // namespace

std::string MarkdownToHtml(std::string_view markdown, std::string_view title)
{
    std::vector<std::string> lines;
    {
        std::istringstream in{std::string(markdown)};
        std::string line;
        while (std::getline(in, line)) {
            // The input may have CRLF line ends; a leftover carriage return would keep a blank
            // line from testing as empty.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escape(title) +
        "</title>\n<style>body{font-family:sans-serif;max-width:50em;margin:2em auto;"
        "padding:0 1em}table{border-collapse:collapse}td,th{border:1px solid #999;"
        "padding:.2em .5em}pre{background:#eee;padding:.5em}</style></head><body>\n";
    std::string paragraph;
    auto endParagraph = [&] {
        if (!paragraph.empty())
            html.append("<p>").append(Inline(paragraph)).append("</p>\n");
        paragraph.clear();
    };
    // There is no step here: each branch must advance i itself, or the loop would never end.
    for (size_t i = 0; i < lines.size();) {
        const std::string& line = lines[i];
        if (line.empty()) {
            endParagraph();
            ++i;
        } else if (line[0] == '#') {
            endParagraph();
            size_t level = line.find_first_not_of('#');
            const std::string text = level == std::string::npos ? "" : line.substr(level);
            // A line of nothing but "#" has no text, so its length is the level. Seven or more are
            // cut to 6, the deepest heading HTML has.
            level = level == std::string::npos ? line.size() : level;
            level = level > 6 ? 6 : level;
            std::string tag = "h";
            tag += std::to_string(level);
            html.append("<").append(tag).append(">") +=
                Inline(text.substr(text.find_first_not_of(' ') == std::string::npos
                                       ? text.size()
                                       : text.find_first_not_of(' '))) +
                "</" + tag + ">\n";
            ++i;
        } else if (line.rfind("    ", 0) == 0 && paragraph.empty()) {
            html += "<pre>";
            while (i < lines.size() && (lines[i].rfind("    ", 0) == 0 || lines[i].empty())) {
                // A blank line stays in the block when the next line is indented too; otherwise it
                // ends the block and is left for the outer loop.
                if (lines[i].empty() &&
                    (i + 1 >= lines.size() || lines[i + 1].rfind("    ", 0) != 0))
                    break;
                html += Escape(lines[i].size() >= 4 ? lines[i].substr(4) : "") + "\n";
                ++i;
            }
            html += "</pre>\n";
        } else if (line[0] == '|') {
            endParagraph();
            html += "<table>\n";
            bool head = true;
            for (; i < lines.size() && !lines[i].empty() && lines[i][0] == '|'; ++i) {
                // Skipping the row leaves head set as it was, so the first row written gets the
                // heading cells.
                if (lines[i].find("---") != std::string::npos &&
                    lines[i].find_first_not_of("|-: ") == std::string::npos)
                    continue;  // the line under the heading
                html += "<tr>";
                for (const std::string& cell : Cells(lines[i]))
                    html += (head ? "<th>" : "<td>") + Inline(cell) + (head ? "</th>" : "</td>");
                html += "</tr>\n";
                head = false;
            }
            html += "</table>\n";
        } else if (line.rfind("- ", 0) == 0) {
            endParagraph();
            html += "<ul>\n";
            while (i < lines.size() && lines[i].rfind("- ", 0) == 0) {
                std::string item = lines[i].substr(2);
                for (++i; i < lines.size() && lines[i].rfind("  ", 0) == 0; ++i)
                    item.append(" ").append(lines[i], lines[i].find_first_not_of(' '));
                html.append("<li>").append(Inline(item)).append("</li>\n");
            }
            html += "</ul>\n";
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + line;
            ++i;
        }
    }
    endParagraph();
    return html + "</body></html>\n";
}
