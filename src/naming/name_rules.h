#pragma once
// The rules one rule block applies to one part of a name: letter case, removal,
// replacement and addition. Pure text functions on UTF-16 text: lengths,
// counts and positions are code units, a count may split a surrogate pair, and
// no rule ever reads anything but its arguments.
//
// Counts below 0 count as 0.

#include "naming/pattern_items.h"

#include <QString>

#include <cstdint>

namespace brindle {

// Whether the block may rewrite its part's own text: a letter case, a removal
// or a replacement is chosen (an added text leaves the part as it is). A part
// no rule rewrites keeps its text, down to the bytes of a name that is not
// valid UTF-8, and so does a part the chosen rules give back as it was.
bool rewritesPart(const RuleBlock& block);

// Letter case: unchanged, upper, lower, or the first letter upper and the
// rest lower. Each character maps to one of the same length, so the result is
// always as long as the part: "ß" stays "ß" in upper case.
QString applyCase(const QString& part, LetterCase letterCase);

// The key under which two texts of equal length compare equal ignoring case:
// every character folded to one case, full-width and half-width forms taken
// as their ordinary forms, hiragana as katakana. Always as long as the text.
QString foldForCompare(const QString& text);
bool equalIgnoringCase(const QString& a, const QString& b);

// Replaces every occurrence of `what`, found ignoring case from left to right
// without overlaps, by `with`; an empty `what` leaves the part unchanged.
QString replaceIgnoringCase(const QString& part, const QString& what, const QString& with);
// The same with `what` already folded (foldForCompare), for many parts.
QString replaceFolded(const QString& part, const QString& foldedWhat, const QString& with);

// A rule block with its search texts folded once, for use on many parts. It
// reads the block's other fields where they are, so the block must outlive it.
struct PreparedRules {
    explicit PreparedRules(const RuleBlock& rules);
    const RuleBlock* block;
    QString foldedReplaceWhat;   // replaceWhat folded
    QString foldedTextToRemove;  // textToRemove folded
};

// The removal rules.
namespace removeRules {
QString removeText(const QString& s, const QString& t);
QString removeFromStart(const QString& s, int32_t n);
QString removeFromEnd(const QString& s, int32_t n);
QString removeAfterFirst(const QString& s, int32_t k, int32_t n);
QString removeBeforeLast(const QString& s, int32_t k, int32_t n);
QString removeFromBothEnds(const QString& s, int32_t n, int32_t k);
QString keepFirst(const QString& s, int32_t n);
QString keepLast(const QString& s, int32_t n);
QString keepFirstAndLast(const QString& s, int32_t n, int32_t k);
}  // namespace removeRules

// The add and insert rules.
namespace addRules {
QString addLeft(const QString& s, const QString& t1);
QString addRight(const QString& s, const QString& t1);
QString addBoth(const QString& s, const QString& t1, const QString& t2);
QString insertAfter(const QString& s, const QString& t1, int32_t n);
QString insertBefore(const QString& s, const QString& t1, int32_t n);
}  // namespace addRules

// The block's removeMode with its N, K and text; unknown modes change nothing.
QString applyRemoveMode(const QString& part, const RuleBlock& block);
QString applyRemoveMode(const QString& part, const PreparedRules& rules);
// The block's replacement (nothing when replaceWhat is empty).
QString applyReplace(const QString& part, const RuleBlock& block);
QString applyReplace(const QString& part, const PreparedRules& rules);
// The block's addMode with its N and texts; unknown modes change nothing.
QString applyAddMode(const QString& part, const RuleBlock& block);

}  // namespace brindle
