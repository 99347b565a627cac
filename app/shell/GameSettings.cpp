/*
 * Reads and writes single values in a settings store that may be absent, and reports the first
 * real write failure. Reads go through a local and touch the caller's variable only on success,
 * which lets the OrDefault methods load the default first and ignore the read's result. The write
 * methods pass the store's answer to Written, which decides whether the failure handler is called.
 * The overloads taking a SettingSpec pick the section, name and type from it and end in the same
 * basic methods.
 */
#include "app/shell/GameSettings.h"

#include "framework/core/Utf.h"
#include "framework/io/SettingsStore.h"

#include <algorithm>
#include <vector>

using namespace ZbGame;

namespace ZbApp {

namespace {
// Settings strings are short; a caller asking for more gets this much.
constexpr size_t kLargestStringBuffer = 4096;
}  // namespace

bool GameSettings::ReadBool(std::string_view section, std::string_view name, bool& out) const
{
    if (!store_)
        return false;
    bool value = false;
    // The store takes C strings and a view need not end in a null, so both names are copied; the
    // temporaries last until the call returns.
    if (!store_->GetBool(std::string(section).c_str(), std::string(name).c_str(), &value))
        return false;
    out = value;
    return true;
}

bool GameSettings::ReadInt(std::string_view section, std::string_view name, int& out) const
{
    if (!store_)
        return false;
    int value = 0;
    if (!store_->GetInt(std::string(section).c_str(), std::string(name).c_str(), &value))
        return false;
    out = value;
    return true;
}

bool GameSettings::ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                              std::string& out) const
{
    // A size of 0 is refused here because the subtraction below would wrap around to a huge
    // length.
    if (!store_ || bufferSize == 0)
        return false;
    // Read more than asked, then cut at a character boundary.
    std::vector<char> buffer(kLargestStringBuffer, '\0');
    if (!store_->GetString(std::string(section).c_str(), std::string(name).c_str(), buffer.size(),
                           buffer.data()))
        return false;
    // Guarantees a terminator for the view built next, whatever the store put in the last byte.
    buffer.back() = '\0';
    const std::string_view text(buffer.data());
    // One byte is set aside for a terminator: a size of 10 keeps up to 9 bytes, and a size of 8000
    // is capped at 4095.
    const size_t keep = std::min(bufferSize, kLargestStringBuffer) - 1;
    out.assign(text.substr(0, Orbwright::Utf8PrefixLength(text, keep)));
    return true;
}

// A write refused for what it is (a key that names a section) is no
// failure of the file; only one with an errno behind it is told.
void GameSettings::Written(bool ok) const
{
    // Without a handler told_ stays false, so a handler set later still hears of the next failure.
    if (ok || told_ || !tell_ || !store_ || store_->WriteError() == 0)
        return;
    // Set before the call, so a handler that itself writes a setting and fails is not called again
    // from within.
    told_ = true;
    tell_(store_->FilePath(), store_->WriteError());
}

void GameSettings::WriteBool(std::string_view section, std::string_view name, bool value) const
{
    if (store_)
        Written(store_->SetBool(std::string(section).c_str(), std::string(name).c_str(), value));
}

void GameSettings::WriteInt(std::string_view section, std::string_view name, int value) const
{
    if (store_)
        Written(store_->SetInt(std::string(section).c_str(), std::string(name).c_str(), value));
}

void GameSettings::WriteString(std::string_view section, std::string_view name,
                               std::string_view value) const
{
    if (store_)
        Written(store_->SetString(std::string(section).c_str(), std::string(name).c_str(),
                                  std::string(value).c_str()));
}

int GameSettings::IntOrDefault(const SettingSpec& spec) const
{
    int value = spec.defaultNumber;
    ReadInt(spec.section, spec.name, value);
    return value;
}

bool GameSettings::BoolOrDefault(const SettingSpec& spec) const
{
    bool value = spec.defaultNumber != 0;
    ReadBool(spec.section, spec.name, value);
    return value;
}

std::string GameSettings::StringOrDefault(const SettingSpec& spec) const
{
    // A null default must become an empty string, since std::string cannot be built from null.
    std::string value = spec.defaultText ? spec.defaultText : "";
    ReadString(spec.section, spec.name, spec.bufferSize, value);
    return value;
}

void GameSettings::Write(const SettingSpec& spec, int value) const
{
    // A Bool setting stores any nonzero number as true; a String setting given a number writes
    // nothing.
    if (spec.type == SettingType::Bool)
        WriteBool(spec.section, spec.name, value != 0);
    else if (spec.type == SettingType::Int)
        WriteInt(spec.section, spec.name, value);
}

void GameSettings::Write(const SettingSpec& spec, std::string_view value) const
{
    if (spec.type == SettingType::String)
        WriteString(spec.section, spec.name, value);
}

}  // namespace ZbApp
