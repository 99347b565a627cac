#include "framework/io/ConfigFileStore.h"

#include "framework/core/PathParts.h"
#include "framework/core/UserFolders.h"
#include "framework/core/Utf.h"
#include "framework/io/AtomicFile.h"
#include "framework/io/FileLock.h"
#include "framework/io/NativeFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

ConfigFileStore::ConfigFileStore(const char* utf8Path) : path_(utf8Path ? utf8Path : "")
{
    if (path_.empty())
        return;
    // Under the lock no other copy is writing, so every temporary of the
    // file is one a killed copy left behind. Without it the file is still
    // read (it is only ever replaced whole), but nothing is written.
    const FileLock lock(path_, kLockWaitMilliseconds);
    if (lock.TimedOut())
        readOnly_ = true;
    else
        AtomicFileWriter::RemoveStaleTemporaries(path_);
    std::string text;
    switch (ReadFileText(text)) {
    case Load::Read:
        // A damaged file is kept before anything could write over it; a
        // copy that cannot be made leaves the file alone for the session.
        if (!tree_.ParseText(text) && !KeepDamagedCopy(text))
            keepRefusedFile_ = true;
        break;
    case Load::Missing: break;
    case Load::Refused:
        // Kept for the player to look at, never overwritten by the defaults.
        refusedAs_ = path_ + ".bad";
        if (std::rename(path_.c_str(), refusedAs_.c_str()) != 0) {
            refusedAs_ = path_;
            keepRefusedFile_ = true;
        }
        break;
    }
}

bool ConfigFileStore::KeepDamagedCopy(const std::string& text)
{
    for (int n = 1; n < 100; ++n) {
        // Appended piece by piece: GCC 12's -Wrestrict misreads "." + to_string(n)
        // under the release flags.
        std::string name = path_ + ".bad";
        if (n > 1) {
            name += '.';
            name += std::to_string(n);
        }
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0)
            continue;
        AtomicFileWriter writer;
        if (!writer.Prepare(name, text, nullptr))
            return false;
        // link() takes only a free name: an earlier copy is never replaced.
        const std::string temporary = writer.TemporaryPath();
        writer.Detach();
        const bool kept = ::link(temporary.c_str(), name.c_str()) == 0;
        ::unlink(temporary.c_str());
        if (kept) {
            damagedKeptAs_ = name;
            return true;
        }
    }
    return false;
}

ConfigFileStore::Load ConfigFileStore::ReadFileText(std::string& text) const
{
    NativeFileSystem native;
    errno = 0;
    const Ref<Stream> stream(native.Open(path_.c_str(), false));
    if (!stream)
        return errno == ENOENT || errno == ENOTDIR ? Load::Missing : Load::Refused;
    const uint64_t size = stream->GetSize();
    bool ok = size <= SettingsTree::kMaxFileSize;
    if (ok) {
        text.assign(static_cast<size_t>(size), '\0');
        ok = stream->Read(text.data(), text.size()) == text.size();
    }
    return ok ? Load::Read : Load::Refused;
}

std::string ConfigFileStore::DefaultPath(const ProductFolders& product)
{
    const std::string config = UserConfigDirectory();
    return config.empty() ? std::string()
                          : config + "/" + product.vendor + "/" + product.name + "/Settings.conf";
}

SettingsNode* ConfigFileStore::Section(const char* section, bool create)
{
    if (!section)
        return &tree_.Root();
    // A value of the section's name (a hand-edited file) does not hide it.
    SettingsNode* node =
        tree_.Root().FindChildOfKind(SettingsNode::KeyOf(section), SettingsKind::Section);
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

template <class Edit>
bool ConfigFileStore::Change(Edit edit)
{
    if (path_.empty())
        return false;
    if (keepRefusedFile_) {
        writeError_ = EEXIST;
        return false;
    }
    // A read-only session keeps its changes for itself.
    if (readOnly_) {
        edit();
        writeError_ = EWOULDBLOCK;
        return false;
    }
    NativeFileSystem::CreateDirectories(FolderOf(path_).c_str());
    const FileLock lock(path_, kLockWaitMilliseconds);
    if (lock.TimedOut()) {
        readOnly_ = true;
        edit();
        writeError_ = EWOULDBLOCK;
        return false;
    }
    // Another copy may have changed other values since: start from the file.
    std::string text;
    switch (ReadFileText(text)) {
    case Load::Read:
        tree_.Root().Clear();
        // Damaged since the start (another program wrote it): kept first.
        if (!tree_.ParseText(text) && damagedKeptAs_.empty() && !KeepDamagedCopy(text)) {
            writeError_ = EEXIST;
            return false;
        }
        break;
    case Load::Missing: tree_.Root().Clear(); break;
    case Load::Refused: break;  // this copy's values are the best there are
    }
    if (!edit())
        return false;
    text = tree_.FormatText();
    if (text.size() > SettingsTree::kMaxFileSize) {
        writeError_ = EFBIG;
        return false;
    }
    int code = 0;
    WriteFileAtomically(path_, text, nullptr, &code);
    writeError_ = code;
    return code == 0;
}

bool ConfigFileStore::DeleteValue(const char* section, const char* key)
{
    bool found = false;
    Change([&] {
        SettingsNode* node = Value(section, key);
        found = node && node->Parent()->RemoveChild(node);
        return found;
    });
    return found;
}

bool ConfigFileStore::SetInt(const char* section, const char* key, int value)
{
    return Change([&] {
        SettingsNode* node = ValueToSet(section, key, SettingsKind::Int);
        if (node)
            node->SetInt(value);
        return node != nullptr;
    });
}

bool ConfigFileStore::SetBool(const char* section, const char* key, bool value)
{
    return SetInt(section, key, value ? 1 : 0);
}

bool ConfigFileStore::SetString(const char* section, const char* key, const char* utf8)
{
    return Change([&] {
        SettingsNode* node = ValueToSet(section, key, SettingsKind::String);
        if (node)
            node->SetString(utf8 ? utf8 : "");
        return node != nullptr;
    });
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
