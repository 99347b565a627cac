// Contents: nodes; path lookup; the text reader; the text writer.
#include "framework/io/SettingsTree.h"

#include "framework/core/Crc32.h"
#include "framework/io/Stream.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Orbwright {

// ---- nodes ---------------------------------------------------------------

SettingsNode::SettingsNode(std::string name, SettingsKind kind, SettingsNode* parent)
    : name_(std::move(name)), key_(KeyOf(name_)), kind_(kind), parent_(parent)
{
}

// Lookups compare this key and not the name's text, so a key passed to them must come from here.
uint32_t SettingsNode::KeyOf(std::string_view name)
{
    return ~Crc32(name);
}

// A section cannot become a value or the reverse, because only sections hold children. The old
// value is dropped even when the kind stays the same.
void SettingsNode::ChangeKind(SettingsKind kind)
{
    if (kind_ == SettingsKind::Section || kind == SettingsKind::Section)
        return;
    kind_ = kind;
    text_.clear();
    number_ = 0;
}

SettingsNode* SettingsNode::FindChildByKey(uint32_t key) const
{
    if (!buckets_)
        return nullptr;
    // The low five bits of the key pick the bucket: key 71 is in bucket 7. AddChild appends, so of
    // several children with one key the oldest is found.
    for (SettingsNode* child : (*buckets_)[key & 31]) {
        if (child->key_ == key)
            return child;
    }
    return nullptr;
}

SettingsNode* SettingsNode::FindChildOfKind(uint32_t key, SettingsKind kind) const
{
    if (!buckets_)
        return nullptr;
    // One key may have a node of each kind, so the walk goes on past a match of the wrong kind.
    for (SettingsNode* child : (*buckets_)[key & 31]) {
        if (child->key_ == key && child->kind_ == kind)
            return child;
    }
    return nullptr;
}

// Does not look for an existing child: adding a name twice gives two nodes. children_ owns the
// node and the bucket holds a plain pointer to it, so both must change together.
SettingsNode* SettingsNode::AddChild(std::string_view name, SettingsKind kind)
{
    if (!IsSection())
        return nullptr;
    children_.push_back(std::make_unique<SettingsNode>(std::string(name), kind, this));
    SettingsNode* child = children_.back().get();
    if (!buckets_)
        buckets_ = std::make_unique<Buckets>();
    (*buckets_)[child->key_ & 31].push_back(child);
    return child;
}

bool SettingsNode::RemoveChild(SettingsNode* child)
{
    if (!child || child->parent_ != this)
        return false;
    // The bucket entry goes first, while child is still alive to give its key; erasing from
    // children_ destroys the node and would leave the bucket pointing at freed memory.
    auto& bucket = (*buckets_)[child->key_ & 31];
    bucket.erase(std::remove(bucket.begin(), bucket.end(), child), bucket.end());
    auto owned = std::find_if(children_.begin(), children_.end(),
                              [child](const auto& c) { return c.get() == child; });
    if (owned == children_.end())
        return false;
    children_.erase(owned);
    return true;
}

void SettingsNode::Clear()
{
    buckets_.reset();
    children_.clear();
}

// ---- path lookup -----------------------------------------------------------

SettingsNode* SettingsTree::Find(std::string_view path) const
{
    const SettingsNode* at = &root_;
    while (true) {
        // For "video.mode" the first round finds "video" and cuts the path to "mode"; the second
        // sees no dot and returns that child, section or value.
        const size_t dot = path.find('.');
        SettingsNode* child = at->FindChild(path.substr(0, dot));
        if (!child || dot == std::string_view::npos)
            return child;
        if (!child->IsSection())
            return nullptr;
        at = child;
        path.remove_prefix(dot + 1);
    }
}

// ---- the text reader -------------------------------------------------------

namespace {

// An int as scanf's %i reads it: decimal, 0x hexadecimal or 0 octal, with a
// sign; out-of-range values are clamped, and text that is no number gives 0.
int ParseInt(const std::string& text)
{
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 0);
    // Base 0 makes "0x1F" 31 and "010" 8. strtoll stops at the limits of long long, and these
    // tests narrow that to int, so "99999999999" gives INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

// Reads in one pass, with buffer collecting the current word. In "width" : (int) 640, the colon
// makes width the key, the closing parenthesis adds an Int node, and the comma stores 640 in it.
// False means something was not understood, but the nodes made so far stay; the tree is not
// cleared first.
bool SettingsTree::ParseText(std::string_view text)
{
    bool whole = true;
    std::vector<SettingsNode*> open;  // innermost section last
    int ignoredDepth = 0;             // sections beyond kMaxDepth, read as their parent
    std::string buffer;
    std::string pendingKey;
    bool hasPendingKey = false;
    SettingsNode* pendingValue = nullptr;
    bool inQuotes = false;

    // Runs at a comma, a newline and the end of the text. The newline after a comma finds nothing
    // pending and changes nothing.
    auto complete = [&] {
        // Text that became no value, or a key that got no type.
        if (!pendingValue && (!buffer.empty() || hasPendingKey))
            whole = false;
        if (pendingValue) {
            switch (pendingValue->Kind()) {
            case SettingsKind::String: pendingValue->SetString(buffer); break;
            case SettingsKind::Int: pendingValue->SetInt(ParseInt(buffer)); break;
            case SettingsKind::Bool: pendingValue->SetBool(buffer == "true"); break;
            case SettingsKind::Section: break;
            }
        }
        pendingValue = nullptr;
        hasPendingKey = false;
        buffer.clear();
    };

    for (const char c : text) {
        // Between quotes, commas, braces, spaces and newlines are ordinary text.
        if (inQuotes) {
            if (c == '"')
                inQuotes = false;
            else
                buffer += c;
            continue;
        }
        switch (c) {
        case '"': inQuotes = true; break;
        case ':':
            pendingKey = buffer;
            hasPendingKey = true;
            buffer.clear();
            break;
        case '(': break;
        case ')': {
            SettingsKind kind;
            bool known = true;
            if (buffer == "string")
                kind = SettingsKind::String;
            else if (buffer == "int")
                kind = SettingsKind::Int;
            else if (buffer == "bool")
                kind = SettingsKind::Bool;
            else
                known = false;
            // The node is made before its value is read, so an int with no text after the type
            // still exists and gets 0.
            if (known && hasPendingKey && !open.empty()) {
                pendingValue = open.back()->AddChild(pendingKey, kind);
                hasPendingKey = false;
            } else {
                whole = false;
            }
            buffer.clear();
            break;
        }
        case '{':
            // Skipped braces are counted so that their closing braces do not close a real section.
            // At the depth limit, values inside them go to the innermost open section.
            if (open.size() >= static_cast<size_t>(kMaxDepth)) {
                ++ignoredDepth;
            } else if (hasPendingKey) {
                if (!open.empty()) {
                    open.push_back(open.back()->AddChild(pendingKey, SettingsKind::Section));
                } else {
                    // A named section outside any section: skip its contents' nesting.
                    ++ignoredDepth;
                }
            } else {
                // A brace without a key stands for the root, whatever section it appears in.
                open.push_back(&root_);
            }
            hasPendingKey = false;
            pendingValue = nullptr;
            buffer.clear();
            break;
        case '}':
            // Skipped sections are closed before open is popped. A value still pending here is
            // kept until the next comma, newline or the end.
            if (ignoredDepth > 0)
                --ignoredDepth;
            else if (!open.empty())
                open.pop_back();
            else
                whole = false;
            break;
        case '\n':
        case ',': complete(); break;
        default:
            // Blanks outside quotes are dropped, not treated as separators: 12 34 reads as 1234.
            if ((c >= '\t' && c <= '\r') || c == ' ')
                break;
            buffer += c;
            break;
        }
    }
    if (inQuotes || !open.empty() || ignoredDepth > 0)
        whole = false;
    // Stores a last value that has no comma or newline after it, and may still clear whole, so it
    // must come before the return.
    complete();
    return whole;
}

// ---- the text writer -------------------------------------------------------

namespace {

// Writes what ParseText reads: the root is a bare brace, and each child gets one more tab than its
// section. Children go out in list order, so among equal names the first stays first after
// reloading.
void FormatSection(const SettingsNode& section, int depth, std::string& out)
{
    out += "{\r\n";
    for (const auto& child : section.Children()) {
        out.append(static_cast<size_t>(depth + 1), '\t');
        out += '"';
        out += child->Name();
        out += "\" : ";
        switch (child->Kind()) {
        case SettingsKind::String: out += "(string) \"" + child->StringValue() + "\",\r\n"; break;
        case SettingsKind::Int:
            out += "(int) " + std::to_string(child->IntValue()) + ",\r\n";
            break;
        case SettingsKind::Bool:
            out += child->BoolValue() ? "(bool) true,\r\n" : "(bool) false,\r\n";
            break;
        case SettingsKind::Section: FormatSection(*child, depth + 1, out); break;
        }
    }
    out.append(static_cast<size_t>(depth), '\t');
    out += "}\r\n";
}

}  // namespace

std::string SettingsTree::FormatText() const
{
    std::string out;
    FormatSection(root_, 0, out);
    return out;
}

bool SettingsTree::Read(Stream* stream)
{
    if (!stream)
        return false;
    const uint64_t size = stream->GetSize();
    if (size > kMaxFileSize)
        return false;
    std::string text(static_cast<size_t>(size), '\0');
    if (stream->Read(text.data(), text.size()) != text.size())
        return false;
    // The result is not passed on: true from Read means the bytes were read, even if parts of the
    // text were not understood.
    ParseText(text);
    return true;
}

bool SettingsTree::Write(Stream* stream) const
{
    if (!stream)
        return false;
    const std::string text = FormatText();
    // Tested before anything is written, so a text that Read would refuse for its size leaves the
    // stream untouched.
    if (text.size() > kMaxFileSize)
        return false;
    return stream->Write(text.data(), text.size()) == text.size();
}

}  // namespace Orbwright
