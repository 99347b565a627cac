// zb_manual README.md OUT.html: the player's manual from the README.
#include "MarkdownHtml.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Every failure, from a wrong argument count to a failed write, exits with 2. An empty README
// still gives a page with a title and no body text.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zb_manual README.md OUT.html\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zb_manual: cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = MarkdownToHtml(text.str(), "Zentrobox");
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << html;
    // Closing first flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "zb_manual: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
