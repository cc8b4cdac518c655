/*
 * Gives Schema its list of tabellenSuccessie tables, which is empty.
 */
#include "db/Schema.h"

namespace Schema {

std::vector<Tabel> tabellenSuccessie()
{
    return {};
}

} // namespace Schema
