#pragma once
// Mask lists: the include and exclude fields of the source folder and the mask of
// the check-by-mask commands. A list holds file-name patterns separated by blanks
// or "|"; double quotes keep a pattern with blanks together.
//
// Pattern operator (always of the whole name, ignoring case):
//   ?  any one character        *  any run of characters, also none
//   #  any one digit 0-9        [a-c_] one character of the list, [!a-c] one not in it
//   [] matches the empty text   anything else: that character
// Ranges follow the case-insensitive sort order of the user's locale (the C
// locale has none of its own: English order then), where punctuation sorts
// before the digits and the digits before the letters; between two ASCII
// letters or digits it is always alphabetical and numeric order.
// A "[" without "]" or a range whose first end sorts after its second (z-a)
// is an invalid pattern (error 93).

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brindle {

inline constexpr int32_t kErrInvalidPattern = 93;

class RangeOrder;

// One pattern, compiled once; matching takes time proportional to the name's
// length times the pattern's length at most, whatever the pattern (a
// character's place in the sort order is looked up once per list and kept).
class MaskPattern {
public:
    // Raises kErrInvalidPattern for an invalid pattern.
    explicit MaskPattern(const QString& pattern);
    ~MaskPattern();
    MaskPattern(MaskPattern&&) noexcept;
    MaskPattern& operator=(MaskPattern&&) noexcept;

    bool matches(const QString& text) const;
    // Matches a text already folded by foldCase().
    bool matchesFolded(const char16_t* text, qsizetype length) const;

private:
    enum class Kind : uint8_t { Literal, AnyOne, Digit, Set, Star };
    struct Token {
        Kind kind;
        char16_t ch = 0;    // Literal: the folded character
        uint32_t set = 0;   // Set: index into sets_
    };
    struct CharSet {
        bool negated = false;
        std::vector<char16_t> members;                      // folded
        std::vector<std::pair<char16_t, char16_t>> ranges;  // folded ends, first not after second
        // Whether a character lies in a range, found once per character:
        // ASCII in a table (-1 not yet known), the rest in a map.
        std::array<int8_t, 128> asciiInRange{};
        std::unordered_map<char16_t, bool> inRangeFound;
    };
    bool oneMatches(const Token& t, char16_t c) const;
    bool setContains(CharSet& set, char16_t folded) const;
    RangeOrder& order() const;

    std::vector<Token> tokens_;
    mutable std::vector<CharSet> sets_;
    mutable std::unique_ptr<RangeOrder> order_;  // made when a range first needs it
};

// Maps every UTF-16 unit to its case-folded form (one unit for one unit).
void foldCase(const QString& text, std::u16string& out);

// True when the whole text matches the whole pattern, ignoring case. Raises
// kErrInvalidPattern for an invalid pattern.
bool matchesPattern(const QString& text, const QString& pattern);

// The parts of a mask list, in order.
QStringList maskListParts(const QString& list);

// A parsed mask list. Parts are compiled when first tested and then kept, so one
// list can test many names cheaply; an invalid part raises its error only when a
// name reaches it (no earlier part matched), as matchesMaskList does.
class MaskList {
public:
    explicit MaskList(const QString& list);
    ~MaskList();
    MaskList(MaskList&&) noexcept;
    MaskList& operator=(MaskList&&) noexcept;

    const QStringList& parts() const { return parts_; }
    bool matches(const QString& name) const;
    // Raises kErrInvalidPattern when any part is invalid.
    void validate() const;

private:
    const MaskPattern& compiled(qsizetype i) const;

    QStringList parts_;
    mutable std::vector<std::unique_ptr<MaskPattern>> compiled_;
    mutable std::u16string folded_;
};

// True when fileName matches at least one part of the list `maskList`. Raises
// kErrInvalidPattern when an invalid part is reached.
bool matchesMaskList(const QString& maskList, const QString& fileName);

// Whether a mask field filters at all: only blanks count as empty.
bool maskIsBlank(const QString& mask);
// The text with leading and trailing blanks (code 32 only) removed.
QString trimBlanks(const QString& text);

}  // namespace brindle
