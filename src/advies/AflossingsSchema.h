#pragma once

#include "calculators/Snelberekeningen.h"
#include "reports/RapportDocument.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

// The printed repayment schedule of the loan calculators: the heading, a
// block of labels and values, the schedule with one line per term in a fixed-pitch font (term,
// repayment, interest, net cost, remaining debt) and the footer line. Where the calculation gave
// no schedule (it stopped, or the loan has more terms than are worked out) the block is followed
// by the reason instead.
struct AflossingsSchema {
    QList<QPair<QString, QString>> gegevens; // label, value as printed
    std::optional<std::vector<Snelberekeningen::SchemaRegel>> regels;
    QString reden; // shown in place of a schedule that is missing

    // An amount with two decimals and thousands separators, rounded halves away from zero.
    static QString bedrag(long double waarde);
    // One line of the schedule: the term right-aligned in 5 characters, repayment, interest and net
    // cost in 18 each, the remaining debt in 20.
    static QString regel(const Snelberekeningen::SchemaRegel &r);
    static QString kopRegel();

    RapportDocument maak() const;
};
