/*
 * Holds the fixed list of logger models and looks entries up by enum value or by name. The list is
 * built once, on first use.
 */
#include "SimModelTable.h"

const QList<SimModel>& SimModelTable::all() {
    static const QList<SimModel> models = {
        {SimLoggerModel::QM610_V30, "QM610-V(30)", 0, 1, 2, 30000, 2, 1, false, false},
        {SimLoggerModel::QM610_V, "QM610-V", 1, 1, 2, 30000, 2, 1, false, false},
        {SimLoggerModel::QM610_A, "QM610-A", 2, 1, 1, 30000, 2, 1, false, false},
        {SimLoggerModel::QM630_TH, "QM630-TH", 3, 1, 5, 15000, 4, 2, true, false},
        {SimLoggerModel::QM650_TK, "QM650-TK", 4, 1, 3, 15000, 4, 5, false, true},
        {SimLoggerModel::DN_630TH, "DN-630TH", 3, 2, 0, 15000, 4, 2, true, false},
        {SimLoggerModel::DN_650TK, "DN-650TK", 4, 1, 12, 15000, 4, 5, false, true},
    };
    return models;
}

const SimModel& SimModelTable::of(SimLoggerModel model) {
    // Indexes by the enum's integer value, so the rows in all() must stay in enum order.
    return all().at(static_cast<int>(model));
}

std::optional<SimLoggerModel> SimModelTable::fromName(const QString& name) {
    // Matching ignores case and surrounding blanks; "dn-650k" also maps to DN_650TK.
    const QString wanted = name.trimmed().toUpper();
    for (const SimModel& m : all()) {
        if (m.responseName.toUpper() == wanted) return m.model;
    }
    if (wanted == "DN-650K") return SimLoggerModel::DN_650TK;
    return std::nullopt;
}

QStringList SimModelTable::names() {
    QStringList list;
    for (const SimModel& m : all()) list << m.responseName;
    return list;
}
