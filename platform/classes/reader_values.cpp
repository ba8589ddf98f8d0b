// The value calls of the form reader: what the readers of defined
// properties use, and what the property reader is built on.
#include <limits>

#include "platform/classes/errors.h"
#include "platform/classes/filer.h"

namespace platform {

// --- values -------------------------------------------------------------------

TToken TReader::Expect(TTokenKind Kind, const char* What)
{
    // The token is consumed only if its kind fits, so the error points at the token that was found
    // instead.
    if (FParser.Peek().Kind != Kind) TTextParser::Error(What, FParser.Peek());
    return FParser.Next();
}

void TReader::ExpectSymbol(char c)
{
    if (!FParser.Peek().IsSymbol(c)) TTextParser::Error(std::string("'") + c + "' expected", FParser.Peek());
    FParser.Next();
}

// Classifies the coming value without consuming it, so a caller can pick the matching read call.
TValueType TReader::NextValue()
{
    const TToken& t = FParser.Peek();
    switch (t.Kind) {
    case TTokenKind::EndOfText: return vaNull;
    case TTokenKind::String: return vaString;
    case TTokenKind::Float: return vaExtended;
    case TTokenKind::Binary: return vaBinary;
    case TTokenKind::Integer: {
        // Integers get the smallest type that holds them: 127 is vaInt8, 128 is vaInt16, 40000 is
        // vaInt32 and 3000000000 is vaInt64. Text that does not parse also reports vaInt64, and
        // the error comes when ReadInt64 reads it.
        const auto v = ParseInteger(t.Text);
        if (!v) return vaInt64;
        if (*v >= -128 && *v <= 127) return vaInt8;
        if (*v >= -32768 && *v <= 32767) return vaInt16;
        if (*v >= std::numeric_limits<std::int32_t>::min() && *v <= std::numeric_limits<std::int32_t>::max())
            return vaInt32;
        return vaInt64;
    }
    case TTokenKind::Identifier:
        if (SameText(t.Text, "False")) return vaFalse;
        if (SameText(t.Text, "True")) return vaTrue;
        if (SameText(t.Text, "nil")) return vaNil;
        // These names are floats written as words, so they must be caught before the general
        // identifier case.
        if (SameText(t.Text, "INF") || SameText(t.Text, "-INF") || SameText(t.Text, "NAN")) return vaExtended;
        return vaIdent;
    case TTokenKind::Symbol:
        if (t.IsSymbol('(')) return vaList;
        if (t.IsSymbol('[')) return vaSet;
        if (t.IsSymbol('<')) return vaCollection;
        // A closing bracket is no value, and EndOfList relies on this to see the end of a list.
        return vaNull;
    }
    return vaNull;
}

// Also true at the end of the text and at a stray symbol, so a loop over a broken list stops and
// ReadListEnd then raises the error.
bool TReader::EndOfList() { return NextValue() == vaNull; }

void TReader::ReadListBegin() { ExpectSymbol('('); }

void TReader::ReadListEnd() { ExpectSymbol(')'); }

std::string TReader::ReadIdent()
{
    const TToken& t = FParser.Peek();
    if (t.Kind != TTokenKind::Identifier) ValueError(t);
    return FParser.Next().Text;
}

std::string TReader::ReadString()
{
    const TToken& t = FParser.Peek();
    if (t.Kind != TTokenKind::String) ValueError(t);
    return FParser.Next().Text;
}

std::int64_t TReader::ReadInt64()
{
    const TToken& t = FParser.Peek();
    if (t.Kind != TTokenKind::Integer) ValueError(t);
    // Parsed before Next, while the token is still the current one; a number too large for the
    // type is a value error and is not cut off.
    const auto v = ParseInteger(t.Text);
    if (!v) ValueError(t);
    FParser.Next();
    return *v;
}

std::int32_t TReader::ReadInteger()
{
    // ReadInt64 has already moved on when the 32-bit limits are tested, so the token is copied for
    // its position.
    const TToken t = FParser.Peek();
    const std::int64_t v = ReadInt64();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) ValueError(t);
    return static_cast<std::int32_t>(v);
}

long double TReader::ReadFloatOf(TFloatType Type)
{
    const TToken& t = FParser.Peek();
    // Whole numbers are valid floats, and identifiers are let through for INF and NAN; ParseFloat
    // turns down other words.
    if (t.Kind != TTokenKind::Float && t.Kind != TTokenKind::Integer && t.Kind != TTokenKind::Identifier) ValueError(t);
    const auto v = ParseFloat(t.Text, Type);
    if (!v) ValueError(t);
    FParser.Next();
    return *v;
}

long double TReader::ReadFloat() { return ReadFloatOf(ftExtended); }

double TReader::ReadDouble() { return static_cast<double>(ReadFloatOf(ftDouble)); }

float TReader::ReadSingle() { return static_cast<float>(ReadFloatOf(ftSingle)); }

bool TReader::ReadBoolean()
{
    const TToken& t = FParser.Peek();
    if (t.IsWord("True")) {
        FParser.Next();
        return true;
    }
    if (t.IsWord("False")) {
        FParser.Next();
        return false;
    }
    ValueError(t);
}

// Accepts a code point as a number or a string of exactly one code point, so 65, #65 and 'A' all
// give 65.
char32_t TReader::ReadChar()
{
    const TToken& t = FParser.Peek();
    if (t.Kind == TTokenKind::Integer) {
        const std::int64_t v = ReadInt64();
        if (v < 0 || v > 0x10FFFF) ValueError(t);
        return static_cast<char32_t>(v);
    }
    char32_t cp = 0;
    if (t.Kind != TTokenKind::String || !SingleCodePoint(t.Text, cp)) ValueError(t);
    FParser.Next();
    return cp;
}

std::vector<std::uint8_t> TReader::ReadBinary()
{
    const TToken& t = FParser.Peek();
    if (t.Kind != TTokenKind::Binary) ValueError(t);
    const TToken b = FParser.Next();
    // The scanner has already turned the hex digits into bytes, so the token's text is raw data
    // that may contain zeros.
    return std::vector<std::uint8_t>(b.Text.begin(), b.Text.end());
}

std::vector<std::string> TReader::ReadSetNames()
{
    ExpectSymbol('[');
    std::vector<std::string> names;
    // The empty set is handled on its own, because the loop demands a name first and after each
    // comma: "[a, b]" is accepted and "[a,]" is not.
    if (FParser.Peek().IsSymbol(']')) {
        FParser.Next();
        return names;
    }
    for (;;) {
        names.push_back(Expect(TTokenKind::Identifier, "Identifier expected").Text);
        if (FParser.Peek().IsSymbol(',')) {
            FParser.Next();
            continue;
        }
        ExpectSymbol(']');
        return names;
    }
}

void TReader::SkipValue()
{
    const TToken& first = FParser.Peek();
    switch (first.Kind) {
    case TTokenKind::EndOfText: ValueError(first);
    case TTokenKind::Symbol:
        if (!first.IsSymbol('(') && !first.IsSymbol('[') && !first.IsSymbol('<')) ValueError(first);
        break;
    // Any other kind is a whole value in one token, even a string joined from several parts with
    // '+'.
    default: FParser.Next(); return;
    }
    // Brackets are counted, not recursed into, so any depth is safe.
    std::vector<char> open;
    do {
        const TToken t = FParser.Next();
        if (t.Kind == TTokenKind::EndOfText) TTextParser::Error("Unexpected end of description", t);
        if (t.IsSymbol('('))
            open.push_back(')');
        else if (t.IsSymbol('['))
            open.push_back(']');
        else if (t.IsSymbol('<'))
            open.push_back('>');
        else if (t.Kind == TTokenKind::Symbol && (t.IsSymbol(')') || t.IsSymbol(']') || t.IsSymbol('>'))) {
            // A closing bracket must match the latest one opened, so "([1)" is refused at the ")".
            if (open.empty() || t.Text[0] != open.back())
                TTextParser::Error(std::string("'") + (open.empty() ? '?' : open.back()) + "' expected", t);
            open.pop_back();
        }
    } while (!open.empty());
}

} // namespace platform
