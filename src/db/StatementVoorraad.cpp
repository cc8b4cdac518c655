#include "db/StatementVoorraad.h"

#include <QHash>
#include <QObject>
#include <QSqlDriver>
#include <QSqlError>
#include <utility>

struct StatementVoorraad::Bewaard {
    QSqlQuery query;
    bool bezig = false;
};

namespace {

// Enough for every statement the program runs over and over; generated ones (a search, a batch of
// rows of another size) could otherwise make the store grow without end.
constexpr int Grens = 500;

const QString Naam = QStringLiteral("quira-statements");

// The connection's own handle (the file's or the server connection's), to notice a driver that
// was opened anew.
const void *handvat(const QSqlDriver *driver)
{
    const QVariant h = driver->handle();
    return h.isValid() ? *static_cast<const void *const *>(h.constData()) : nullptr;
}

class Voorraad : public QObject
{
public:
    explicit Voorraad(QSqlDriver *driver) : QObject(driver), m_handvat(handvat(driver)) { setObjectName(Naam); }
    const void *m_handvat;
    QHash<QString, std::shared_ptr<StatementVoorraad::Bewaard>> m_statements;
};

Voorraad *voorraadVan(const QSqlDatabase &db, bool maak)
{
    QSqlDriver *driver = db.driver();
    if (!driver)
        return nullptr;
    Voorraad *v = nullptr;
    for (QObject *kind : driver->children())
        if (kind->objectName() == Naam) {
            v = static_cast<Voorraad *>(kind);
            break;
        }
    if (v && v->m_handvat != handvat(driver)) {
        v->m_statements.clear();
        v->m_handvat = handvat(driver);
    }
    if (!v && maak)
        v = new Voorraad(driver);
    return v;
}

} // namespace

StatementVoorraad::Lening::Lening(std::shared_ptr<Bewaard> b, QSqlDatabase db, QString sleutel)
    : m_query(&b->query), m_bewaard(std::move(b)), m_db(std::move(db)), m_sleutel(std::move(sleutel))
{
}

StatementVoorraad::Lening::Lening(QSqlQuery q)
    : m_eigen(std::make_unique<QSqlQuery>(std::move(q))), m_query(m_eigen.get())
{
}

StatementVoorraad::Lening::Lening(Lening &&o) noexcept
    : m_eigen(std::move(o.m_eigen)), m_query(std::exchange(o.m_query, nullptr)), m_bewaard(std::move(o.m_bewaard)),
      m_db(std::move(o.m_db)), m_sleutel(std::move(o.m_sleutel))
{
}

StatementVoorraad::Lening::~Lening()
{
    if (!m_bewaard)
        return;
    m_query->finish();
    m_bewaard->bezig = false;
}

void StatementVoorraad::Lening::mislukt()
{
    // A statement refused for what it asked (a double code, a collision) stays prepared and is
    // kept; one the connection no longer knows is prepared anew next time.
    // (The file's driver reports every failed step as a connection error; its statements are its own.)
    const QSqlError fout = m_query->lastError();
    const bool verloren = m_db.driverName() == QLatin1String("QPSQL")
        && (fout.type() == QSqlError::ConnectionError || fout.nativeErrorCode() == QLatin1String("26000"));
    if (!m_bewaard || !verloren)
        return;
    if (Voorraad *v = voorraadVan(m_db, false); v && v->m_statements.value(m_sleutel) == m_bewaard)
        v->m_statements.remove(m_sleutel);
}

StatementVoorraad::Lening StatementVoorraad::leen(QSqlDatabase db, const QString &sql, const QStringList &namen,
                                                  bool *voorbereid)
{
    QString sleutel = sql;
    for (const QString &n : namen)
        sleutel += u'\x1f' + n;
    Voorraad *v = voorraadVan(db, true);
    if (v) {
        if (const auto b = v->m_statements.value(sleutel); b && !b->bezig) {
            b->bezig = true;
            *voorbereid = true;
            return Lening(b, db, sleutel);
        }
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    *voorbereid = q.prepare(sql);
    if (!*voorbereid || !v || v->m_statements.contains(sleutel))
        return Lening(std::move(q));
    if (v->m_statements.size() >= Grens)
        v->m_statements.clear();
    auto b = std::make_shared<Bewaard>(Bewaard{std::move(q), true});
    v->m_statements.insert(sleutel, b);
    return Lening(b, db, sleutel);
}

StatementVoorraad::Lening StatementVoorraad::los(QSqlQuery q)
{
    return Lening(std::move(q));
}

void StatementVoorraad::vergeet(const QSqlDatabase &db)
{
    if (Voorraad *v = voorraadVan(db, false))
        v->m_statements.clear();
}

int StatementVoorraad::aantal(const QSqlDatabase &db)
{
    const Voorraad *v = voorraadVan(db, false);
    return v ? int(v->m_statements.size()) : 0;
}
