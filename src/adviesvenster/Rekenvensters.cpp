/*
 * Builds the list of calculator windows once, in the order of the calculator list, and looks one
 * up by name.
 */
#include "adviesvenster/Rekenvenster.h"

#include "advies/Rekenmodule.h"

// Defined by the generated list: every calculator window's declaration.
QList<Rekenvenster> rekenvensterDeclaraties();

namespace Rekenvensters {

const QList<Rekenvenster> &lijst()
{
    // Filled on first use: a declaration whose name matches no Rekenmodule is left out, and two
    // declarations with one name would both appear.
    static const QList<Rekenvenster> alle = [] {
        const QList<Rekenvenster> d = rekenvensterDeclaraties();
        QList<Rekenvenster> l;
        for (const Rekenmodule &m : Rekenmodules::lijst())
            for (const Rekenvenster &v : d)
                if (v.naam == m.naam)
                    l << v;
        return l;
    }();
    return alle;
}

const Rekenvenster *zoek(const QString &naam)
{
    for (const Rekenvenster &v : lijst())
        if (v.naam == naam)
            return &v;
    return nullptr;
}

} // namespace Rekenvensters
