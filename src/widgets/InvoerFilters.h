#pragma once

#include <QChar>

// Key-press filters of the input fields. Each gets the typed character by reference and leaves
// it, upper-cases it, or replaces it with the null character, which drops the key. Backspace
// passes every filter; a character above 255 never does.
void KeyPressPosNumber(QChar &key);
void KeyPressNumber(QChar &key);
// The decimal separator defaults to the user's regional setting.
void KeyPressPosFloat(QChar &key, QChar decimaalteken);
void KeyPressPosFloat(QChar &key);
void KeyPressSofinummer(QChar &key);
void KeyPressLetters(QChar &key);
void KeyPressPostcode(QChar &key);
void KeyPressPostcodeSpatie(QChar &key);
void KeyPressJN(QChar &key);
void KeyPressMV(QChar &key);

// The decimal separator of the user's locale.
QChar systeemDecimaalteken();
