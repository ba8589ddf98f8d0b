/*
 * Splits the text of a description into tokens, always keeping one scanned ahead. Next hands out
 * that token and scans the following one, so a malformed token is reported as soon as the one
 * before it is consumed. Scan picks a scanner by the first character, and each scanner fills the
 * current token and moves the position past it. Position, line and column move together through
 * Advance, except where a string scan steps back to a saved place.
 */
#include "platform/classes/text_parser.h"

#include "platform/classes/component.h"
#include "platform/classes/errors.h"
#include "platform/classes/text_values.h"

namespace platform {

namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Expects a character that IsHex accepts. Setting bit 0x20 turns 'A' to 'F' into lower case, so
// 'B' gives 11.
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

} // namespace

bool TToken::IsWord(std::string_view Word) const { return Kind == TTokenKind::Identifier && SameText(Text, Word); }

TTextParser::TTextParser(std::string_view Text) : text_(Text)
{
    // A byte-order mark, as editors put before UTF-8 text, is not part of it.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    // The first token is scanned here, so an error in it is raised by the constructor.
    Scan();
}

TToken TTextParser::Next()
{
    TToken t = std::move(current_);
    Scan();
    return t;
}

bool TTextParser::FollowedBy(char c) const
{
    // The position already stands just past the current token, so this looks beyond it without
    // scanning or moving.
    std::size_t p = pos_;
    while (p < text_.size() && static_cast<unsigned char>(text_[p]) <= ' ')
        ++p;
    return p < text_.size() && text_[p] == c;
}

void TTextParser::Error(const std::string& Message, const TToken& At)
{
    EParserError e(Message);
    e.SetPosition(At.Line, At.Column);
    throw e;
}

void TTextParser::Advance(std::size_t count)
{
    for (; count > 0 && pos_ < text_.size(); --count) {
        const char c = text_[pos_++];
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column_;
        }
    }
}

void TTextParser::SkipBlanks()
{
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ')
        Advance();
}

void TTextParser::Scan()
{
    SkipBlanks();
    // A fresh token clears the previous text and, when nothing is left to scan, goes out unchanged
    // as the end of the text.
    current_ = TToken();
    current_.Line = line_;
    current_.Column = column_;
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_];
    if (IsAlpha(c)) {
        ScanIdentifier(pos_);
    } else if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && (IsDigit(At(pos_ + 1)) || At(pos_ + 1) == '$'))) {
        ScanNumber(pos_);
    } else if (c == '-' && IsAlpha(At(pos_ + 1))) {
        // "-INF": a negative infinite float. The token's text is the sign and
        // the name as they stand in the source.
        const std::size_t start = pos_;
        Advance();
        ScanIdentifier(pos_);
        current_.Text.assign(text_.substr(start, pos_ - start));
    } else if (c == '\'' || c == '"' || c == '#') {
        ScanString();
    } else if (c == '{') {
        ScanBinary();
    } else {
        current_.Kind = TTokenKind::Symbol;
        current_.Text.assign(1, c);
        Advance();
    }
}

void TTextParser::ScanIdentifier(std::size_t start)
{
    std::size_t end = start;
    // Dots are included, so a path such as "Font.Size" arrives as one token and the reader splits
    // it.
    while (end < text_.size() && (IsAlpha(text_[end]) || IsDigit(text_[end]) || text_[end] == '.'))
        ++end;
    current_.Kind = TTokenKind::Identifier;
    current_.Text.assign(text_.substr(start, end - start));
    Advance(end - start);
}

void TTextParser::ScanNumber(std::size_t start)
{
    std::size_t p = start;
    if (text_[p] == '-' || text_[p] == '+') ++p;
    current_.Kind = TTokenKind::Integer;
    if (At(p) == '$') {
        ++p;
        // A '$' starts a hexadecimal number and needs at least one digit after it.
        if (!IsHex(At(p))) {
            Advance(p - start);
            Error("Invalid integer value", current_);
        }
        while (IsHex(At(p)))
            ++p;
    } else {
        while (IsDigit(At(p)))
            ++p;
        if (At(p) == '.' && IsDigit(At(p + 1))) {
            current_.Kind = TTokenKind::Float;
            ++p;
            while (IsDigit(At(p)))
                ++p;
        }
        // The exponent is taken only if a digit follows, with or without a sign. "1e5" is a float,
        // and "1e" fails below as an invalid number.
        if ((At(p) == 'e' || At(p) == 'E') &&
            (IsDigit(At(p + 1)) || ((At(p + 1) == '+' || At(p + 1) == '-') && IsDigit(At(p + 2))))) {
            current_.Kind = TTokenKind::Float;
            p += 2;
            while (IsDigit(At(p)))
                ++p;
        }
    }
    // The text is taken before a type mark is skipped, so "1.5s" yields "1.5".
    current_.Text.assign(text_.substr(start, p - start));
    if (current_.Kind == TTokenKind::Float &&
        (At(p) == 's' || At(p) == 'S' || At(p) == 'd' || At(p) == 'D' || At(p) == 'c' || At(p) == 'C'))
        ++p; // single, date and currency marks carry no further meaning here
    // Stops "12ab" from being read as a number followed by an identifier.
    if (IsAlpha(At(p)) || IsDigit(At(p))) Error("Invalid number", current_);
    Advance(p - start);
}

// One quoted part or one #code; false when the text does not continue a string there.
bool TTextParser::AppendStringPart(std::string& out)
{
    const char c = At(pos_);
    if (c == '\'' || c == '"') {
        const char quote = c;
        Advance();
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                Error("Unterminated string", current_);
            // A run of plain characters is copied at once: strings may be long.
            std::size_t end = pos_;
            while (end < text_.size() && text_[end] != quote && text_[end] != '\n' && text_[end] != '\r')
                ++end;
            out.append(text_.substr(pos_, end - pos_));
            Advance(end - pos_);
            // Stopping anywhere but at a quote means a line break or the end of the text, which
            // the check at the top of the loop reports.
            if (At(pos_) != quote) continue;
            // A doubled quote stands for one quote character: 'it''s' gives it's.
            if (At(pos_ + 1) == quote) {
                out += quote;
                Advance(2);
                continue;
            }
            Advance();
            return true;
        }
    }
    if (c == '#') {
        Advance();
        std::uint32_t cp = 0;
        std::size_t digits = 0;
        if (At(pos_) == '$') {
            Advance();
            while (IsHex(At(pos_))) {
                cp = cp * 16 + static_cast<std::uint32_t>(HexValue(At(pos_)));
                // Tested after each digit, so the 32-bit value cannot overflow however many digits
                // follow.
                if (cp > 0x10FFFF) Error("Invalid string constant", current_);
                Advance();
                ++digits;
            }
        } else {
            while (IsDigit(At(pos_))) {
                cp = cp * 10 + static_cast<std::uint32_t>(At(pos_) - '0');
                if (cp > 0x10FFFF) Error("Invalid string constant", current_);
                Advance();
                ++digits;
            }
        }
        if (digits == 0) Error("Invalid string constant", current_);
        AppendUtf8(out, cp);
        return true;
    }
    return false;
}

void TTextParser::ScanString()
{
    current_.Kind = TTokenKind::String;
    std::string& out = current_.Text;
    for (;;) {
        // Parts that touch form one string, so 'a'#65'b' gives aAb.
        while (AppendStringPart(out)) {}
        // 'a' + 'b' continues the same string, also across lines.
        const std::size_t savePos = pos_;
        const int saveLine = line_, saveColumn = column_;
        SkipBlanks();
        if (At(pos_) == '+') {
            Advance();
            SkipBlanks();
            const char n = At(pos_);
            if (n == '\'' || n == '"' || n == '#') continue;
        }
        // No string part followed, so blanks and any '+' are given back, with line and column, to
        // be scanned as tokens of their own.
        pos_ = savePos;
        line_ = saveLine;
        column_ = saveColumn;
        return;
    }
}

void TTextParser::ScanBinary()
{
    current_.Kind = TTokenKind::Binary;
    Advance();
    // Holds the first digit of a byte until its second arrives, and -1 when none is waiting.
    // Blanks may stand between the two.
    int high = -1;
    for (;;) {
        if (pos_ >= text_.size()) Error("Invalid binary value", current_);
        const char c = text_[pos_];
        if (c == '}') {
            // An odd number of digits leaves half a byte.
            if (high >= 0) Error("Invalid binary value", current_);
            Advance();
            return;
        }
        if (static_cast<unsigned char>(c) <= ' ') {
            Advance();
            continue;
        }
        if (!IsHex(c)) {
            // The error points at the bad character itself and not at the opening brace.
            TToken at;
            at.Line = line_;
            at.Column = column_;
            Error("Invalid binary value", at);
        }
        if (high < 0) {
            high = HexValue(c);
        } else {
            // Digits 4 and 1 make 4 * 16 + 1 = 65.
            current_.Text += static_cast<char>(high * 16 + HexValue(c));
            high = -1;
        }
        Advance();
    }
}

} // namespace platform
