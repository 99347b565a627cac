// A file's bytes as a string, and a file made from one, for tests that
// look at what was (or was not) written.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void Put(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
