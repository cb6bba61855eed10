#include "window/parameter_document.h"

using kellerix::CalculationParameters;

void ParameterDocument::edit(const std::function<void(CalculationParameters&)>& change)
{
    struct EditedAfterwards {
        ParameterDocument* document;
        ~EditedAfterwards() { emit document->edited(); }
    } edited{this};
    change(Record);
}

void ParameterDocument::replace(const CalculationParameters& record)
{
    Record = record;
    emit replaced();
}

void ParameterDocument::load(const CalculationParameters& record, const QString& fileName)
{
    Record = record;
    Saved = record;
    FileName = fileName;
    emit replaced();
    emit savedStateChanged();
}

void ParameterDocument::markSaved(const QString& fileName)
{
    Saved = Record;
    FileName = fileName;
    emit savedStateChanged();
}
