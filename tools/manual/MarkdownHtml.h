// The small part of Markdown the README uses, as HTML: "#" headings,
// paragraphs, four-space code blocks, "|" tables, "- " lists and `code`.
// Everything else is text; every text is escaped.
#pragma once

#include <string>
#include <string_view>

std::string MarkdownToHtml(std::string_view markdown, std::string_view title);
