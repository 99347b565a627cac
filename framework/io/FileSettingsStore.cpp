#include "framework/io/FileSettingsStore.h"

#include "framework/core/Utf.h"
#include "framework/io/FileSystem.h"

#include <cstring>

namespace Orbwright {

FileSettingsStore::FileSettingsStore(FileSystem* fileSystem, const char* utf8Path)
    : fileSystem_(fileSystem), path_(utf8Path ? utf8Path : "")
{
    if (!fileSystem_)
        return;
    if (Stream* stream = fileSystem_->Open(path_.c_str(), false)) {
        tree_.Read(stream);
        stream->Release();
    }
}

FileSettingsStore::~FileSettingsStore()
{
    Save();
}

void FileSettingsStore::Save()
{
    if (!fileSystem_)
        return;
    // Replaced whole, and never with a file the reader would refuse.
    const std::string text = tree_.FormatText();
    if (text.size() <= SettingsTree::kMaxFileSize)
        fileSystem_->Replace(path_.c_str(), text.data(), text.size());
}

SettingsNode* FileSettingsStore::FindSection(const char* section) const
{
    if (!section)
        return const_cast<SettingsNode*>(&tree_.Root());
    // The oldest section of that key: a value of the same name does not
    // hide it (nor make every set add yet another section).
    return tree_.Root().FindChildOfKind(SettingsNode::KeyOf(section), SettingsKind::Section);
}

SettingsNode* FileSettingsStore::FindOrMakeSection(const char* section)
{
    if (SettingsNode* node = FindSection(section))
        return node;
    return tree_.Root().AddChild(section, SettingsKind::Section);
}

SettingsNode* FileSettingsStore::FindValue(const char* section, const char* key,
                                           SettingsKind kind) const
{
    SettingsNode* parent = key ? FindSection(section) : nullptr;
    return parent ? parent->FindChildOfKind(SettingsNode::KeyOf(key), kind) : nullptr;
}

// A key that holds another kind gets a second node of the new kind; reads
// look for the oldest node of the key with the kind they want, so a value
// set is the value read back.
SettingsNode* FileSettingsStore::ValueToSet(const char* section, const char* key, SettingsKind kind)
{
    if (!key)
        return nullptr;
    SettingsNode* parent = FindOrMakeSection(section);
    if (!parent)
        return nullptr;
    if (SettingsNode* node = parent->FindChildOfKind(SettingsNode::KeyOf(key), kind))
        return node;
    return parent->AddChild(key, kind);
}

bool FileSettingsStore::DeleteValue(const char* section, const char* key)
{
    SettingsNode* parent = key ? FindSection(section) : nullptr;
    return parent && parent->RemoveChild(parent->FindChild(key));
}

bool FileSettingsStore::SetInt(const char* section, const char* key, int value)
{
    SettingsNode* node = ValueToSet(section, key, SettingsKind::Int);
    if (node)
        node->SetInt(value);
    return node != nullptr;
}

bool FileSettingsStore::SetBool(const char* section, const char* key, bool value)
{
    SettingsNode* node = ValueToSet(section, key, SettingsKind::Bool);
    if (node)
        node->SetBool(value);
    return node != nullptr;
}

bool FileSettingsStore::SetString(const char* section, const char* key, const char* utf8)
{
    SettingsNode* node = ValueToSet(section, key, SettingsKind::String);
    if (node)
        node->SetString(utf8 ? utf8 : "");
    return node != nullptr;
}

bool FileSettingsStore::GetInt(const char* section, const char* key, int* out)
{
    SettingsNode* node = FindValue(section, key, SettingsKind::Int);
    if (node && out)
        *out = node->IntValue();
    return node != nullptr;
}

bool FileSettingsStore::GetBool(const char* section, const char* key, bool* out)
{
    SettingsNode* node = FindValue(section, key, SettingsKind::Bool);
    if (node && out)
        *out = node->BoolValue();
    return node != nullptr;
}

bool FileSettingsStore::GetString(const char* section, const char* key, size_t size, char* out)
{
    SettingsNode* node = FindValue(section, key, SettingsKind::String);
    if (!node || !out || size == 0)
        return false;
    const std::string& value = node->StringValue();
    const size_t n = Utf8PrefixLength(value, size - 1);
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return true;
}

}  // namespace Orbwright
