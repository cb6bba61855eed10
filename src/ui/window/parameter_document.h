// The parameter record the main window edits, as a document: the record,
// the copy last loaded or saved, and the file it belongs to. The pages read
// the record here, change it through edit(), and follow it through the two
// signals: `replaced` (a whole new record: every control shows it again)
// and `edited` (a control changed part of it: the others that show that
// part follow).
#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "model/calculation_parameters.h"

class ParameterDocument : public QObject {
    Q_OBJECT
public:
    explicit ParameterDocument(QObject* parent = nullptr) : QObject(parent) {}

    const kellerix::CalculationParameters& record() const { return Record; }
    // The record as last loaded or saved.
    const kellerix::CalculationParameters& savedRecord() const { return Saved; }
    // The file the record was last loaded from or saved to; empty for an
    // untitled document.
    QString fileName() const { return FileName; }
    // Whether the record differs from the copy last loaded or saved.
    bool isModified() const { return Record != Saved; }

    // A change of part of the record: `change` makes it, then `edited`
    // follows (also when `change` stops with an error: what it changed
    // before stays changed).
    void edit(const std::function<void(kellerix::CalculationParameters&)>& change);
    // A new record in place of the old, the saved copy and the file kept;
    // `replaced` follows.
    void replace(const kellerix::CalculationParameters& record);
    // A record loaded from `fileName` (empty: an untitled document): the
    // record and its saved copy; `replaced` follows.
    void load(const kellerix::CalculationParameters& record, const QString& fileName);
    // The record was written to `fileName`: it becomes the saved copy.
    void markSaved(const QString& fileName);

signals:
    void replaced();
    void edited();
    // The file name or the saved copy changed (the title follows).
    void savedStateChanged();

private:
    kellerix::CalculationParameters Record;
    kellerix::CalculationParameters Saved;
    QString FileName;
};
