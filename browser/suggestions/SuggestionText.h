#pragma once
// How typed text and stored addresses and titles are compared for suggestions: letter case
// and accents do not count, and an address is matched without its scheme and a leading
// "www.", so "exa" finds "https://www.example.org/".
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tw::browser {

// Lower case (folded), accents dropped.
QString foldForMatch(const QString& text);
// An address folded, without its scheme ("https://", also a scheme being typed) and "www.".
QString matchAddress(const QString& address);
// The host part of a matchAddress() form.
QStringView matchHost(QStringView matchedAddress);
// The words of typed text, as matched: folded; the first loses scheme and "www." as an
// address does.
QStringList queryWords(const QString& typed);
// Whether `word` (folded) begins at a word start in `text` (folded): the text's start, after
// a character that is no letter or digit, or anywhere when the word itself begins with one.
bool hasWordStart(QStringView text, QStringView word);
// The letters and digits the word begins with, after any others.
QStringView leadingRun(QStringView word);

// Text from a page or file as one plain line: without control and format characters (such as
// bidirectional overrides, which could reorder what follows), blanks run together.
QString plainLine(const QString& text);

inline bool isWordCharacter(QChar c) { return c.isLetterOrNumber(); }

}  // namespace tw::browser
