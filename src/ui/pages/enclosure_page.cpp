/*
 * Edits the layers of the chosen border and two single values of the record. Picking a border or a
 * layer first stores edits still open in the layer fields, then fills the list or the fields from
 * the record. ShownBorder and ShownSlot remember which layer the fields came from, because the
 * combo box and the list have already moved on when a pick is reported. Filling marks selection
 * changes made by the code itself, so that they do not run the pick commands. Refused input leaves
 * as InputRefused through the command handed to the host.
 */
#include "pages/enclosure_page.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "window/input_problem_place.h"
#include "model/error.h"
#include "model/number_text.h"
#include "plots/qt_text.h"

using namespace kellerix;
using namespace kellerix::ui;

namespace {

// The borders as the record names them, listed for the catalogue: the
// list of borders shows them in the interface's language.
[[maybe_unused]] const char* const BorderCaptions[] = {
    QT_TRANSLATE_NOOP("EnclosurePage", "Стена в грунте"),
    QT_TRANSLATE_NOOP("EnclosurePage", "Утепленная стена в грунте"),
    QT_TRANSLATE_NOOP("EnclosurePage", "Пол"),
};

}  // namespace

EnclosurePage::EnclosurePage(ParameterDocument& document, PageHost& host, QWidget* parent)
    : QWidget(parent), Document(document), Host(host)
{
    auto* layout = new QVBoxLayout(this);
    buildLayerEditor(layout);

    QValidator* const reals = realsValidator(this);
    AlfaInsideEdit = numberEdit("AlfaInsideEdit", reals, numberFieldWidth(this));
    AlfaInsideEdit->setToolTip(tr("Коэффициент теплоотдачи"));
    WarmWallDepth = numberEdit("WarmWallDepth", reals, numberFieldWidth(this));
    WarmWallDepth->setToolTip(tr("Заглубление утеплителя от поверхности грунта"));
    auto* surface = new QGridLayout;
    int column = 0;
    // A pair takes a label column, a field column and a 12-pixel gap: columns 0 to 2, then 3 to 5.
    // The stretch falls on the empty column 6, so the fields keep to the left.
    for (auto [field, caption] : {std::pair{AlfaInsideEdit, QT_TR_NOOP("Теплоотдача от в-ха (Вт/(м²·К)):")},
                                  std::pair{WarmWallDepth, QT_TR_NOOP("Заглубление утепл. стены (м):")}}) {
        surface->addWidget(labelFor(tr(caption), field), 0, column++);
        surface->addWidget(field, 0, column++);
        surface->setColumnMinimumWidth(column++, 12);
    }
    surface->setColumnStretch(column, 1);
    layout->addLayout(surface);

    Inputs = {BorderComboBox,    LayerListBox,       LayerName,          AddLayerButton,
              RemoveLayerButton, SaveChangesButton,  LayerThicknessEdit, LayerTeploemkEdit,
              LayerPlotnEdit,    LayerTeploprovEdit, AlfaInsideEdit,     WarmWallDepth};
    TextBindings = {{AlfaInsideEdit, &CalculationParameters::ConvectiveHeatTransferCoefficient},
                    {WarmWallDepth, &CalculationParameters::WarmWallDepth}};
    connectBindings(this, TextBindings, Document, Filling);
    connect(&Document, &ParameterDocument::replaced, this, &EnclosurePage::showParameters);
    // Refilling the layer list here would clear its selection and reset ShownSlot, and the layer
    // commands edit the document too.
    connect(&Document, &ParameterDocument::edited, this, [this] {
        FlagScope filling(Filling);
        showBindings(TextBindings, Document.record());
    });

    // Wraps a method as a slot that hands it to the host to run. The wrapper is a local of the
    // constructor, so the two pick slots below capture it by copy.
    const auto command = [this](void (EnclosurePage::*c)()) {
        return [this, c] { Host.runCommand([this, c] { (this->*c)(); }); };
    };
    connect(BorderComboBox, &QComboBox::currentIndexChanged, this, [this, command] {
        if (!Filling) command (&EnclosurePage::borderPicked)();
    });
    connect(LayerListBox, &QListWidget::itemSelectionChanged, this, [this, command] {
        if (!Filling) command (&EnclosurePage::layerPicked)();
    });
    // textEdited reports typing but not setText, so filling the fields from the record does not
    // mark them as edited. With ShownSlot at -1 typing marks nothing, as there is no layer to
    // store it into.
    for (QLineEdit* field : {LayerName, LayerThicknessEdit, LayerTeploemkEdit, LayerPlotnEdit, LayerTeploprovEdit})
        connect(field, &QLineEdit::textEdited, this, [this] { LayerFieldsEdited = ShownSlot >= 0; });
    connect(AddLayerButton, &QPushButton::clicked, this, command(&EnclosurePage::AddLayerButtonClick));
    connect(RemoveLayerButton, &QPushButton::clicked, this, command(&EnclosurePage::RemoveLayerButtonClick));
    connect(SaveChangesButton, &QPushButton::clicked, this, command(&EnclosurePage::SaveChangesButtonClick));
}

void EnclosurePage::buildLayerEditor(QVBoxLayout* layout)
{
    const QString sep = QString(QLatin1Char(decimalSeparator()));

    BorderComboBox = new QComboBox;
    BorderComboBox->setObjectName(QStringLiteral("BorderComboBox"));
    // The item index serves as the border number in border() and in the record's arrays, so the
    // items must stay in the order of borderName.
    for (int b = 0; b < BorderCount; ++b) BorderComboBox->addItem(tr(borderName(b)));
    BorderComboBox->setCurrentIndex(0);
    LayerListBox = new QListWidget;
    LayerListBox->setObjectName(QStringLiteral("LayerListBox"));
    LayerListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    LayerName = new QLineEdit;
    LayerName->setObjectName(QStringLiteral("LayerName"));

    auto* left = new QVBoxLayout;
    left->addWidget(labelFor(tr("Тип ограждения:"), BorderComboBox));
    left->addWidget(BorderComboBox);
    left->addWidget(labelFor(tr("Слои ограждения:"), LayerListBox));
    left->addWidget(LayerListBox, 1);

    auto button = [](QPushButton*& b, const char* name, const char* caption, const char* hint) {
        b = new QPushButton(tr(caption));
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tr(hint));
    };
    button(AddLayerButton, "AddLayerButton", QT_TR_NOOP("&Добавить"), QT_TR_NOOP("Добавить новый слой"));
    button(RemoveLayerButton, "RemoveLayerButton", QT_TR_NOOP("&Удалить"), QT_TR_NOOP("Удалить слой"));
    button(SaveChangesButton, "SaveChangesButton", QT_TR_NOOP("Со&хранить"), QT_TR_NOOP("Сохранить параметры слоя"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddLayerButton);
    buttons->addWidget(RemoveLayerButton);
    buttons->addWidget(SaveChangesButton);

    auto* values = new QGroupBox(tr("Характеристики слоя ограждения:"));
    auto* valuesLayout = new QGridLayout(values);
    QValidator* const reals = realsValidator(this);
    const struct {
        QLineEdit*& field;
        const char* name;
        const char* caption;
        const char* initial;
    } valueFields[] = {
        {LayerThicknessEdit, "LayerThicknessEdit", QT_TR_NOOP("Толщина слоя (м):"), "0,4"},
        {LayerTeploemkEdit, "LayerTeploemkEdit", QT_TR_NOOP("Теплоемкость ( Дж/(кг·К) ):"), "840"},
        {LayerPlotnEdit, "LayerPlotnEdit", QT_TR_NOOP("Плотность (кг/м³):"), "2500"},
        {LayerTeploprovEdit, "LayerTeploprovEdit", QT_TR_NOOP("Теплопроводность ( Вт/(м·К) ):"), "2,04"},
    };
    int row = 0;
    for (const auto& f : valueFields) {
        f.field = numberEdit(f.name, reals, numberFieldWidth(this));
        // The initial texts are written with a comma; shown with the
        // user's own separator.
        f.field->setText(QString::fromUtf8(f.initial).replace(QLatin1Char(','), sep));
        valuesLayout->addWidget(labelFor(tr(f.caption), f.field), row, 0);
        valuesLayout->addWidget(f.field, row, 1);
        ++row;
    }

    auto* right = new QVBoxLayout;
    right->addWidget(labelFor(tr("Наименование слоя:"), LayerName));
    right->addWidget(LayerName);
    right->addLayout(buttons);
    right->addWidget(values);
    right->addStretch(1);

    auto* editor = new QHBoxLayout;
    editor->addLayout(left, 1);
    editor->addLayout(right);
    layout->addLayout(editor, 1);
}

void EnclosurePage::showParameters()
{
    {
        FlagScope filling(Filling);
        showBindings(TextBindings, Document.record());
    }
    refillLayerList(false);
}

void EnclosurePage::setInputsEnabled(bool enabled)
{
    for (QWidget* w : Inputs) w->setEnabled(enabled);
}

QLineEdit* EnclosurePage::fieldFor(std::string CalculationParameters::*field) const
{
    for (const TextBinding& b : TextBindings)
        if (b.Field == field) return b.Edit;
    return nullptr;
}

std::optional<FieldPlace> EnclosurePage::locate(const InputField& field) const
{
    switch (field.What) {
    case InputField::Kind::Text: {
        QLineEdit* edit = fieldFor(field.Text);
        if (!edit) return std::nullopt;
        return FieldPlace{edit, -1, -1,
                          QCoreApplication::translate("InputProblemPlace", "поле «%1»").arg(edit->accessibleName())};
    }
    // Row is the border and Column the layer, counted from zero: Column 2 reads as layer 3. The
    // list may be showing another border's layers, so the text names the border.
    case InputField::Kind::Layer:
        return FieldPlace{LayerListBox, -1, -1,
                          QCoreApplication::translate("InputProblemPlace", "ограждение «%1», слой %2")
                              .arg(tr(borderName(field.Row)))
                              .arg(field.Column + 1)};
    case InputField::Kind::LayerCount:
        return FieldPlace{
            LayerListBox, -1, -1,
            QCoreApplication::translate("InputProblemPlace", "ограждение «%1»").arg(tr(borderName(field.Row)))};
    default: return std::nullopt;
    }
}

int EnclosurePage::border() const { return BorderComboBox->currentIndex(); }

// Keeps the order of the field lists in LayerListBoxClick and storeValues; changing one alone
// would put a value under the wrong characteristic.
LayerValueTexts EnclosurePage::valueTexts() const
{
    return {text(LayerThicknessEdit), text(LayerTeploemkEdit), text(LayerPlotnEdit), text(LayerTeploprovEdit)};
}

void EnclosurePage::refillLayerList(bool selectFirst)
{
    // Forgetting the shown layer drops any open edits, so borderPicked stores them before it comes
    // here.
    ShownSlot = -1;
    LayerFieldsEdited = false;
    {
        FlagScope filling(Filling);
        LayerListBox->clear();
        const CalculationParameters& p = Document.record();
        const int b = border();
        for (int i = 0; i < layerCount(p, b); ++i)
            LayerListBox->addItem(qtext(p.LayerNamesArray[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)]));
    }
    if (selectFirst && LayerListBox->count() > 0) {
        selectLayer(0);
        LayerListBoxClick();
    }
}

int EnclosurePage::selectedLayer() const
{
    // A list can have a current row with nothing selected, so the selection is asked and not
    // currentRow().
    const QList<QListWidgetItem*> items = LayerListBox->selectedItems();
    return items.isEmpty() ? -1 : LayerListBox->row(items.constFirst());
}

void EnclosurePage::selectLayer(int position)
{
    // With Filling set the selection signal does not run layerPicked, so a caller that wants the
    // fields filled calls LayerListBoxClick itself.
    FlagScope filling(Filling);
    if (position < 0) {
        LayerListBox->clearSelection();
        LayerListBox->setCurrentRow(-1);
    } else {
        LayerListBox->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    }
}

void EnclosurePage::BorderComboBoxChange() { refillLayerList(true); }

void EnclosurePage::LayerListBoxClick()
{
    const int s = selectedLayer();
    if (s < 0) return;
    const CalculationParameters& p = Document.record();
    const auto b = static_cast<std::size_t>(border());
    const auto slot = static_cast<std::size_t>(s);
    const char sep = decimalSeparator();
    LayerName->setText(qtext(p.LayerNamesArray[b][slot]));
    QLineEdit* fields[4] = {LayerThicknessEdit, LayerTeploemkEdit, LayerPlotnEdit, LayerTeploprovEdit};
    // The fields take rounded texts, so storing them back could change the record. Clearing the
    // edited flag below keeps a layer that was only looked at from being written.
    for (std::size_t v = 0; v < 4; ++v)
        fields[v]->setText(qtext(formatGeneral(roundTo(p.LayerParsArray[b][slot][v], -3), sep)));
    ShownBorder = border();
    ShownSlot = s;
    LayerFieldsEdited = false;
}

void EnclosurePage::refuseEmptyName() const
{
    // An empty name would end the border's list of layers and cut off
    // every layer after it.
    if (LayerName->text().isEmpty())
        throw InputRefused(LayerName,
                           tr("введите наименование слоя: слой без наименования не сохраняется.").toStdString());
}

void EnclosurePage::storeValues(const std::function<void()>& store) const
{
    // A conversion error is traced to its field by parsing the four texts again in the same order.
    // With "0,4", "abc", "2500", "2,04" and a comma as separator, the first passes and
    // LayerTeploemkEdit is refused. If all four parse, the original error goes on.
    try {
        store();
    } catch (const ConversionError&) {
        // The values before the bad one are stored; the message names its field.
        for (QLineEdit* field : {LayerThicknessEdit, LayerTeploemkEdit, LayerPlotnEdit, LayerTeploprovEdit}) {
            Ext value = 0;
            if (!tryParseReal(text(field), decimalSeparator(), value))
                throw InputRefused(field, notANumberReason(text(field)));
        }
        throw;
    }
}

void EnclosurePage::keepShownLayerEdits()
{
    // Nothing is stored without an edit and a shown layer, nor into a slot the record no longer
    // has: with two layers, slot 2 is left alone.
    if (!LayerFieldsEdited || ShownSlot < 0 || ShownSlot >= layerCount(Document.record(), ShownBorder)) return;
    refuseEmptyName();
    storeValues([&] {
        Document.edit([&](CalculationParameters& p) {
            setLayer(p, ShownBorder, ShownSlot, text(LayerName), valueTexts(), decimalSeparator());
        });
    });
    // Reached only when the store succeeded; after a refusal the flag stays set and the next pick
    // tries again.
    LayerFieldsEdited = false;
    // After a border pick the combo box already names the new border, and the list is about to be
    // rebuilt, so the item is renamed only while its border is still the chosen one.
    if (ShownBorder == border()) LayerListBox->item(ShownSlot)->setText(LayerName->text());
}

void EnclosurePage::layerPicked()
{
    try {
        keepShownLayerEdits();
    } catch (...) {
        // The list already highlights the new layer; the highlight goes back to the layer whose
        // texts are still in the fields, and the refusal is passed on.
        selectLayer(ShownSlot);
        throw;
    }
    LayerListBoxClick();
}

void EnclosurePage::borderPicked()
{
    try {
        keepShownLayerEdits();
    } catch (...) {
        // Setting the index back emits currentIndexChanged again; Filling keeps that from starting
        // a second pick. The list still holds the old border's layers, as it is refilled only
        // after a successful store.
        FlagScope filling(Filling);
        BorderComboBox->setCurrentIndex(ShownBorder);
        throw;
    }
    BorderComboBoxChange();
}

// The new layer takes its name and values from the fields, so texts typed there go into it and not
// into the layer selected before.
void EnclosurePage::AddLayerButtonClick()
{
    if (LayerListBox->count() >= EditorLayerLimit) return;
    refuseEmptyName();
    int s = selectedLayer();
    // Without a selection the layer goes to the end: three layers give s = 2 and slot 3, an empty
    // list gives s = -1 and slot 0.
    if (s < 0) {
        s = LayerListBox->count() - 1;
        selectLayer(s);
    }
    const int slot = s + 1;
    Document.edit([&](CalculationParameters& p) { insertLayer(p, border(), slot, text(LayerName)); });
    {
        FlagScope filling(Filling);
        LayerListBox->insertItem(slot, LayerName->text());
    }
    // The values go into the slot that insertLayer made, so this has to follow the insertion.
    storeValues([&] {
        Document.edit(
            [&](CalculationParameters& p) { setLayerValues(p, border(), slot, valueTexts(), decimalSeparator()); });
    });
    selectLayer(slot);
    LayerListBoxClick();
}

void EnclosurePage::RemoveLayerButtonClick()
{
    const int s = selectedLayer();
    if (s < 0) return;
    Document.edit([&](CalculationParameters& p) { removeLayer(p, border(), s); });
    // The layers after s move up by one, so a remembered slot would send open edits into the next
    // layer: with slot 1 of three removed, the former slot 2 becomes slot 1.
    ShownSlot = -1;
    LayerFieldsEdited = false;
    FlagScope filling(Filling);
    // takeItem gives the item to the caller, which has to delete it.
    delete LayerListBox->takeItem(s);
    selectLayer(-1);
}

void EnclosurePage::SaveChangesButtonClick()
{
    const int s = selectedLayer();
    if (s < 0) return;
    refuseEmptyName();
    LayerListBox->item(s)->setText(LayerName->text());
    storeValues([&] {
        Document.edit([&](CalculationParameters& p) {
            setLayer(p, border(), s, text(LayerName), valueTexts(), decimalSeparator());
        });
    });
    LayerFieldsEdited = false;
}
