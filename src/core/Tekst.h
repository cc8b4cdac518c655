#pragma once

#include <QString>

// Texts cut to the size of their field.
namespace Tekst {

// `s` cut to at most `maxEenheden` UTF-16 units (the measure of the input fields and of a text
// column's size) without splitting a character: a surrogate pair (an emoji, a rare CJK sign)
// and a letter with its combining marks stay whole or go whole. A lone high surrogate at the
// end, which a cut elsewhere may have left, goes too. `maxEenheden` <= 0 means no limit.
QString afgekapt(const QString &s, qsizetype maxEenheden);

// A Dutch sentence for the user followed, on a line of its own, by the original words of a
// driver or library (`bron`, e.g. "de server"), which mean nothing to the user but tell the
// office's administrator exactly what happened. Without such words the sentence stands alone.
QString metDetail(const QString &zin, const QString &bron, const QString &detail);

} // namespace Tekst
