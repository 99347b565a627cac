// Files built into the program (sounds, About text, texture packages, icon,
// and whatever else a folder embeds with zb_embed), looked up by name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Orbwright {

// The bytes of the embedded file with this exact name; empty when unknown.
// The bytes live as long as the program and are followed by one zero byte
// (outside the span), so embedded text can be read as a C string.
std::span<const std::uint8_t> FindEmbeddedResource(std::string_view name);

// Every embedded name, in the order they were embedded.
std::vector<std::string_view> EmbeddedResourceNames();

}  // namespace Orbwright
