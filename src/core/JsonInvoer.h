#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Reading one JSON object given by a caller. Stricter than the toolkit's parser in one way: a
// key given twice in one object is refused instead of the last value silently winning, since a
// duplicated amount is a typing error.
namespace JsonInvoer {

// Parses `tekst` as one JSON object; answers false with a one-line Dutch reason.
bool leesObject(const QByteArray &tekst, QJsonObject &uit, QString &fout);

// The first key that occurs twice in one object of valid JSON `tekst`, with the path of that
// object ("SucErfgenamen[2].Naam"); empty when every key is unique.
QString dubbeleSleutel(const QByteArray &tekst);

} // namespace JsonInvoer
