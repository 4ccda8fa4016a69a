/*
 * Converts between UTF-8 and Windows-1252 with one 32-entry table for bytes 0x80 to 0x9F. Every
 * other byte has the same code point as its value. Every function here steps through UTF-8 with
 * DecodeUtf8At, so a malformed byte always advances by one and yields U+FFFD.
 */
#include "foundations/codepage.h"

#include <array>

namespace borvak {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns the byte value, or -1 when the code point has no byte. A linear search of 32 entries is
// enough.
int EncodeCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    return static_cast<int>(cp);
  }
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) {
      return static_cast<int>(0x80 + i);
    }
  }
  return -1;
}

} // namespace

char32_t DecodeUtf8At(std::string_view text, std::size_t pos, std::size_t &len) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  len = 1;
  if (b0 < 0x80) {
    return b0;
  }
  std::size_t need = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    need = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0xFFFD;
  }
  // The last continuation byte sits at pos + need and must lie inside the text. A truncated
  // sequence at the end counts as one malformed byte.
  if (pos + need >= text.size()) {
    return 0xFFFD;
  }
  for (std::size_t i = 1; i <= need; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) {
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // This rejects overlong forms (C0 80 gives 0, below min), values past U+10FFFF and surrogates.
  // len stays 1, so the caller resumes at the next byte.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0xFFFD;
  }
  len = need + 1;
  return cp;
}

// The byte count follows the magnitude: U+00E9 is below 0x800 and gives C3 A9.
void AppendUtf8(std::string &out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else if (b < 0xA0) {
      AppendUtf8(out, kHigh[b - 0x80]);
    } else {
      // Bytes 0xA0 to 0xFF equal their Latin-1 code points.
      AppendUtf8(out, b);
    }
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t len = 1;
    const char32_t cp = DecodeUtf8At(text, pos, len);
    const int b = EncodeCp1252(cp);
    // U+FFFD is not in the table, so each byte of a malformed sequence becomes its own "?".
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
    pos += len;
  }
  return out;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  ForEachCodePoint(text, [&](char32_t, std::size_t, std::size_t) { ++n; });
  return n;
}

std::string Utf8Left(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < text.size(); ++i) {
    std::size_t len = 1;
    DecodeUtf8At(text, pos, len);
    pos += len;
  }
  return std::string(text.substr(0, pos));
}

std::string Utf8Right(std::string_view text, std::size_t n) {
  // Counts all characters first, then skips total − n from the start. For "città" (5 characters, 6
  // bytes) and n = 1 it skips 4 and returns "à".
  const std::size_t total = Utf8Length(text);
  if (n >= total) {
    return std::string(text);
  }
  std::size_t pos = 0;
  for (std::size_t i = 0; i < total - n; ++i) {
    std::size_t len = 1;
    DecodeUtf8At(text, pos, len);
    pos += len;
  }
  return std::string(text.substr(pos));
}

} // namespace borvak
