#pragma once
// The tokenizer of stored descriptions (text forms). Tokens: identifiers
// (letters, digits, "_" and "." after a letter or "_"), strings ('quoted',
// "quoted", #code points, joined directly or with "+"), integers (decimal or
// $hex, with sign), floats (with "." or an exponent, an optional s/d/c
// suffix), binary blocks ({ hex digits }) and single-character symbols.
// Every token knows its line and column (1-based; columns count characters).

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class TTokenKind { EndOfText, Identifier, String, Integer, Float, Binary, Symbol };

struct TToken {
    TTokenKind Kind = TTokenKind::EndOfText;
    // Identifier text; decoded string bytes (UTF-8); number text without
    // suffix; binary bytes; the symbol's character.
    std::string Text;
    int Line = 1;
    int Column = 1;

    bool IsSymbol(char c) const { return Kind == TTokenKind::Symbol && Text.size() == 1 && Text[0] == c; }
    // An identifier equal to Word, ignoring case.
    bool IsWord(std::string_view Word) const;
};

class TTextParser {
public:
    explicit TTextParser(std::string_view Text);

    const TToken& Peek() const { return current_; }
    TToken Next();
    // Whether the first character after the current token (blanks skipped)
    // is c: "end = 1" is a property named End, not the end of a block.
    bool FollowedBy(char c) const;

    // Raises EParserError at the token's position.
    [[noreturn]] static void Error(const std::string& Message, const TToken& At);

private:
    void Scan();
    void ScanIdentifier(std::size_t start);
    void ScanNumber(std::size_t start);
    void ScanString();
    void ScanBinary();
    bool AppendStringPart(std::string& out);
    void Advance(std::size_t count = 1);
    void SkipBlanks();
    char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    TToken current_;
};

} // namespace platform
