// SettingsTree: named values (strings, ints, bools) in nested sections.
//
// Contents: SettingsNode (one node of the tree), SettingsTree (a root
// section and path lookup), and the text form the settings file uses:
//
//   {
//   \t"SCREEN" : {
//   \t\t"Size" : (int) 2,
//   \t}
//   }
//
// Children are found by key, the complement of the CRC-32 of the name;
// names themselves are never compared, and among equal keys the oldest
// child is found first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

class Stream;

enum class SettingsKind : int {
    Section = 0,
    String = 1,
    Int = 2,
    Bool = 3,
};

class SettingsNode {
public:
    SettingsNode(std::string name, SettingsKind kind, SettingsNode* parent);
    SettingsNode(const SettingsNode&) = delete;
    SettingsNode& operator=(const SettingsNode&) = delete;

    static uint32_t KeyOf(std::string_view name);

    const std::string& Name() const { return name_; }
    uint32_t Key() const { return key_; }
    SettingsKind Kind() const { return kind_; }
    SettingsNode* Parent() const { return parent_; }
    bool IsSection() const { return kind_ == SettingsKind::Section; }

    const std::string& StringValue() const { return text_; }
    int IntValue() const { return number_; }
    bool BoolValue() const { return number_ != 0; }
    void SetString(std::string_view value) { text_ = value; }
    void SetInt(int value) { number_ = value; }
    void SetBool(bool value) { number_ = value ? 1 : 0; }
    // Turns a value node into another kind of value, clearing its value.
    void ChangeKind(SettingsKind kind);

    // Section operations (a value node has no children).
    SettingsNode* FindChild(std::string_view name) const { return FindChildByKey(KeyOf(name)); }
    SettingsNode* FindChildByKey(uint32_t key) const;
    // The oldest child of that key and kind.
    SettingsNode* FindChildOfKind(uint32_t key, SettingsKind kind) const;
    // Adds a new child even when one of that key exists; null on a value node.
    SettingsNode* AddChild(std::string_view name, SettingsKind kind);
    // Removes and destroys a direct child; false if it is not one.
    bool RemoveChild(SettingsNode* child);
    // In insertion order.
    const std::vector<std::unique_ptr<SettingsNode>>& Children() const { return children_; }
    void Clear();

private:
    std::string name_;
    uint32_t key_;
    SettingsKind kind_;
    SettingsNode* parent_;
    std::string text_;
    int number_ = 0;
    std::vector<std::unique_ptr<SettingsNode>> children_;
    // Children by key & 31; made with a section's first child, so that a
    // value costs little more than its name and its text.
    using Buckets = std::array<std::vector<SettingsNode*>, 32>;
    std::unique_ptr<Buckets> buckets_;
};

class SettingsTree {
public:
    SettingsTree() : root_("", SettingsKind::Section, nullptr) {}

    SettingsNode& Root() { return root_; }
    const SettingsNode& Root() const { return root_; }
    // "OPT.Sound": each "."-separated component looked up by key; every
    // component but the last must name a section. Null when missing.
    SettingsNode* Find(std::string_view path) const;

    // Adds what the text describes to the tree (nothing is removed first).
    // Never fails: what cannot be understood is skipped. Returns false when
    // something was skipped (text outside any value, a key without a type,
    // an unknown type) or the text ends inside quotes or an open section:
    // the file was damaged, and writing the tree back would lose that part.
    bool ParseText(std::string_view text);
    std::string FormatText() const;

    // Reads the whole stream (at most kMaxFileSize bytes) and parses it.
    bool Read(Stream* stream);
    // False, writing nothing, when the text would be longer than Read takes.
    bool Write(Stream* stream) const;

    static constexpr uint64_t kMaxFileSize = 16u << 20;
    // Sections nested deeper than this are read as part of their parent.
    static constexpr int kMaxDepth = 32;

private:
    SettingsNode root_;
};

}  // namespace Orbwright
