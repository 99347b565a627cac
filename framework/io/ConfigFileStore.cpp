#include "framework/io/ConfigFileStore.h"

#include "framework/core/UserFolders.h"
#include "framework/core/Utf.h"
#include "framework/io/FileStream.h"
#include "framework/io/NativeFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace Orbwright {

ConfigFileStore::ConfigFileStore(const char* utf8Path) : path_(utf8Path ? utf8Path : "")
{
    NativeFileSystem native;
    if (Stream* stream = native.Open(path_.c_str(), false)) {
        tree_.Read(stream);
        stream->Release();
    }
}

std::string ConfigFileStore::DefaultPath()
{
    const std::string config = UserConfigDirectory();
    return config.empty() ? std::string() : config + "/Quillmarsh/Zentrobox/Settings.conf";
}

SettingsNode* ConfigFileStore::Section(const char* section, bool create)
{
    if (!section)
        return &tree_.Root();
    // A value of the section's name (a hand-edited file) does not hide it.
    SettingsNode* node = tree_.Root().FindChildOfKind(SettingsNode::KeyOf(section), SettingsKind::Section);
    if (node || !create)
        return node;
    return tree_.Root().AddChild(section, SettingsKind::Section);
}

SettingsNode* ConfigFileStore::Value(const char* section, const char* key)
{
    SettingsNode* parent = key ? Section(section, false) : nullptr;
    SettingsNode* node = parent ? parent->FindChild(key) : nullptr;
    return node && !node->IsSection() ? node : nullptr;
}

SettingsNode* ConfigFileStore::ValueToSet(const char* section, const char* key, SettingsKind kind)
{
    SettingsNode* parent = key ? Section(section, true) : nullptr;
    if (!parent)
        return nullptr;
    SettingsNode* node = parent->FindChild(key);
    if (!node)
        return parent->AddChild(key, kind);
    if (node->IsSection())
        return nullptr;  // a key may not replace a section
    if (node->Kind() != kind)
        node->ChangeKind(kind);
    return node;
}

bool ConfigFileStore::WriteThrough()
{
    if (path_.empty())
        return false;
    const size_t slash = path_.rfind('/');
    if (slash != std::string::npos && slash > 0)
        NativeFileSystem::CreateDirectories(path_.substr(0, slash).c_str());

    std::string temporary = path_ + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const std::string text = tree_.FormatText();
    bool ok;
    {
        auto* stream = new FileStream(fd);
        ok = stream->Write(text.data(), text.size()) == text.size() && fsync(fd) == 0;
        stream->Release();  // closes fd
    }
    if (ok)
        ok = std::rename(temporary.c_str(), path_.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

bool ConfigFileStore::DeleteValue(const char* section, const char* key)
{
    SettingsNode* node = Value(section, key);
    if (!node || !node->Parent()->RemoveChild(node))
        return false;
    WriteThrough();
    return true;
}

bool ConfigFileStore::SetInt(const char* section, const char* key, int value)
{
    SettingsNode* node = ValueToSet(section, key, SettingsKind::Int);
    if (!node)
        return false;
    node->SetInt(value);
    return WriteThrough();
}

bool ConfigFileStore::SetBool(const char* section, const char* key, bool value)
{
    return SetInt(section, key, value ? 1 : 0);
}

bool ConfigFileStore::SetString(const char* section, const char* key, const char* utf8)
{
    SettingsNode* node = ValueToSet(section, key, SettingsKind::String);
    if (!node)
        return false;
    node->SetString(utf8 ? utf8 : "");
    return WriteThrough();
}

// Ints and bools are one type here; a bool entry written by hand reads too.
bool ConfigFileStore::GetInt(const char* section, const char* key, int* out)
{
    SettingsNode* node = Value(section, key);
    if (!node || (node->Kind() != SettingsKind::Int && node->Kind() != SettingsKind::Bool))
        return false;
    if (out)
        *out = node->IntValue();
    return true;
}

bool ConfigFileStore::GetBool(const char* section, const char* key, bool* out)
{
    int value;
    if (!GetInt(section, key, &value))
        return false;
    if (out)
        *out = value != 0;
    return true;
}

// Cut to fit the buffer, but never inside a character.
bool ConfigFileStore::GetString(const char* section, const char* key, size_t size, char* out)
{
    SettingsNode* node = Value(section, key);
    if (!node || node->Kind() != SettingsKind::String || !out || size == 0)
        return false;
    const std::string& value = node->StringValue();
    const size_t n = Utf8PrefixLength(value, size - 1);
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return true;
}

}  // namespace Orbwright
