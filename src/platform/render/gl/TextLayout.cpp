/*
 * Splits text at newlines, then fills each line greedily with as many words as the font's
 * measurements allow. The results are views into the caller's text, so nothing is copied.
 */
#include "platform/render/gl/TextLayout.h"

namespace platform {
namespace {

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

void Wrap(const FontAtlas& font, std::string_view paragraph, float maxWidth,
          std::vector<std::string_view>& out) {
    while (!paragraph.empty()) {
        if (maxWidth <= 0.0f || font.Measure(paragraph) <= maxWidth) {
            out.push_back(TrimEnd(paragraph));
            return;
        }
        // The longest run of whole words that fits; at least one word.
        size_t cut = paragraph.find(' ');
        if (cut == std::string_view::npos) {
            out.push_back(paragraph);
            return;
        }
        // Tries one more word at a time, measuring from the start of the line. The first word is
        // taken unmeasured, so a word wider than the box still ends up on a line.
        for (size_t next = paragraph.find(' ', cut + 1);
             next != std::string_view::npos && font.Measure(paragraph.substr(0, next)) <= maxWidth;
             next = paragraph.find(' ', next + 1))
            cut = next;
        out.push_back(TrimEnd(paragraph.substr(0, cut)));
        // Spaces at the break belong to neither line.
        paragraph.remove_prefix(cut);
        while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
    }
}

}  // namespace

void TextLayout::Lines(const FontAtlas& font, std::string_view text, float maxWidth,
                       std::vector<std::string_view>& out) {
    for (;;) {
        const size_t newline = text.find('\n');
        // Without a newline the length is npos, which takes the rest of the text.
        const std::string_view paragraph = text.substr(0, newline);
        // A blank paragraph still takes up a line: "a\n\nb" gives "a", "" and "b", and empty text
        // gives one empty line.
        if (paragraph.empty() || TrimEnd(paragraph).empty())
            out.push_back({});
        else
            Wrap(font, paragraph, maxWidth, out);
        if (newline == std::string_view::npos) return;
        text.remove_prefix(newline + 1);
    }
}

}  // namespace platform
