/*
 * Every key filter runs through filter, which drops characters above 255, lets backspace pass and
 * leaves the rest to a per-filter test. The letter filters first upper-case the lower-case letters
 * they accept, then test for capitals, so 'a' becomes 'A' and passes.
 */
#include "widgets/InvoerFilters.h"

#include <QLocale>

namespace {

constexpr char16_t Backspace = 8;

bool cijfer(QChar c) { return c >= u'0' && c <= u'9'; }
bool hoofdletter(QChar c) { return c >= u'A' && c <= u'Z'; }

// Upper-cases only the letters in `welke`, so a filter never widens what it lets through.
void hoofdletterVan(QChar &key, const char16_t *welke)
{
    // welke must be zero-terminated and hold only a to z, because the offset arithmetic relies on
    // that.
    for (const char16_t *p = welke; *p; ++p)
        if (key == QChar(*p))
            key = QChar(char16_t(*p - u'a' + u'A'));
}

// The common frame: above 255 is dropped, backspace passes, otherwise `toegestaan` decides.
template<typename F>
void filter(QChar &key, F toegestaan)
{
    if (key.unicode() > 255) {
        // A null QChar is the sign that drops the key.
        key = QChar();
        return;
    }
    if (key.unicode() == Backspace)
        return;
    if (!toegestaan(key))
        key = QChar();
}

constexpr char16_t AlleLetters[] = u"abcdefghijklmnopqrstuvwxyz";

} // namespace

QChar systeemDecimaalteken()
{
    const QString s = QLocale().decimalPoint();
    // An empty locale answer falls back to ','.
    return s.isEmpty() ? QChar(u',') : s.at(0);
}

void KeyPressPosNumber(QChar &key)
{
    filter(key, [](QChar c) { return cijfer(c); });
}

void KeyPressNumber(QChar &key)
{
    filter(key, [](QChar c) { return cijfer(c) || c == u'-'; });
}

void KeyPressPosFloat(QChar &key, QChar decimaalteken)
{
    filter(key, [decimaalteken](QChar c) { return cijfer(c) || c == decimaalteken; });
}

void KeyPressPosFloat(QChar &key)
{
    KeyPressPosFloat(key, systeemDecimaalteken());
}

void KeyPressSofinummer(QChar &key)
{
    // Only lower-case n, t and v pass. No upper-casing happens here, so 'N' is dropped.
    filter(key, [](QChar c) { return cijfer(c) || c == u'n' || c == u't' || c == u'v'; });
}

void KeyPressLetters(QChar &key)
{
    // The same bound as filter, which drops such a key anyway.
    if (key.unicode() <= 255)
        hoofdletterVan(key, AlleLetters);
    filter(key, [](QChar c) { return hoofdletter(c); });
}

void KeyPressPostcode(QChar &key)
{
    if (key.unicode() <= 255)
        hoofdletterVan(key, AlleLetters);
    filter(key, [](QChar c) { return cijfer(c) || hoofdletter(c); });
}

void KeyPressPostcodeSpatie(QChar &key)
{
    if (key.unicode() <= 255)
        hoofdletterVan(key, AlleLetters);
    filter(key, [](QChar c) { return cijfer(c) || hoofdletter(c) || c == u' '; });
}

void KeyPressJN(QChar &key)
{
    // Only j and n are raised: 'j' becomes 'J', while 'a' stays lower case and is dropped.
    if (key.unicode() <= 255)
        hoofdletterVan(key, u"jn");
    filter(key, [](QChar c) { return c == u'J' || c == u'N'; });
}

void KeyPressMV(QChar &key)
{
    if (key.unicode() <= 255)
        hoofdletterVan(key, u"mv");
    filter(key, [](QChar c) { return c == u'M' || c == u'V'; });
}
