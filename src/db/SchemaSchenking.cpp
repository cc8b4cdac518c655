/*
 * Gives Schema its list of tabellenSchenking tables, which is empty.
 */
#include "db/Schema.h"

namespace Schema {

std::vector<Tabel> tabellenSchenking()
{
    return {};
}

} // namespace Schema
