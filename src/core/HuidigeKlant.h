#pragma once

#include <QObject>

// The client every module works on: the current record of the client list. Per-client views
// filter on its number with a bound parameter and follow its changes.
class HuidigeKlant : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    qint64 klantNr() const { return m_klantNr; }
    void zetKlantNr(qint64 nr)
    {
        if (nr == m_klantNr)
            return;
        m_klantNr = nr;
        emit gewijzigd(nr);
    }

signals:
    void gewijzigd(qint64 klantNr);

private:
    qint64 m_klantNr = 0;
};
