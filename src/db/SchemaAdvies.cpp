/*
 * Gives Schema its list of tabellenAdvies tables, which is empty.
 */
#include "db/Schema.h"

namespace Schema {

std::vector<Tabel> tabellenAdvies()
{
    return {};
}

} // namespace Schema
