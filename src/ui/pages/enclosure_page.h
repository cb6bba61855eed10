// The page "Ограждение": the layer editor (the layers of the chosen border
// type in a list, the selected layer's name and values, and the commands
// that add, remove and change a layer), the heat transfer coefficient of
// the room side and the depth of the insulated wall.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "window/form_setup.h"
#include "window/input_problem_place.h"
#include "model/enclosure_layers.h"
#include "window/page_host.h"
#include "window/parameter_document.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class EnclosurePage : public QWidget, public FieldLocator {
    Q_OBJECT
public:
    EnclosurePage(ParameterDocument& document, PageHost& host, QWidget* parent = nullptr);

    // Shows the record; the layer list is refilled with nothing selected
    // (whenever the record is replaced; an edit shows the two fields).
    void showParameters();
    void setInputsEnabled(bool enabled);
    QLineEdit* fieldFor(std::string kellerix::CalculationParameters::*field) const;
    // The two fields, and a layer or a border's layers at the list of the
    // shown border's layers.
    std::optional<FieldPlace> locate(const kellerix::InputField& field) const override;

    // Edits of the layer shown that are not stored yet go into it (Старт
    // and the other commands that calculate the record call this first);
    // a name or value that cannot be stored is refused, naming its field.
    void applyOpenLayerEdit() { keepShownLayerEdits(); }

    // Commands, named after their controls.
    void BorderComboBoxChange();
    void LayerListBoxClick();
    void AddLayerButtonClick();
    void RemoveLayerButtonClick();
    void SaveChangesButtonClick();

private:
    void buildLayerEditor(class QVBoxLayout* layout);
    void refillLayerList(bool selectFirst);
    int selectedLayer() const;
    void selectLayer(int position);
    int border() const;
    kellerix::LayerValueTexts valueTexts() const;
    // The user picked another layer or border type: edits of the layer
    // shown go into it first (a value that does not convert keeps the
    // layer shown and is reported), then the pick is shown.
    void layerPicked();
    void borderPicked();
    // Stores the edited fields into the layer they show, if they were
    // edited since it was shown.
    void keepShownLayerEdits();
    // Refuses a layer without a name, pointing at the name field.
    void refuseEmptyName() const;
    // Runs `store`, which converts the four value fields in order; a field
    // that does not convert is refused, naming the field.
    void storeValues(const std::function<void()>& store) const;

    ParameterDocument& Document;
    PageHost& Host;
    bool Filling = false;  // the controls are being filled from the record
    // The layer the fields show (border and slot; -1: none) and whether the
    // user edited them since.
    int ShownBorder = -1;
    int ShownSlot = -1;
    bool LayerFieldsEdited = false;

    QComboBox* BorderComboBox = nullptr;
    QListWidget* LayerListBox = nullptr;
    QLineEdit* LayerName = nullptr;
    QPushButton* AddLayerButton = nullptr;
    QPushButton* RemoveLayerButton = nullptr;
    QPushButton* SaveChangesButton = nullptr;
    QLineEdit* LayerThicknessEdit = nullptr;
    QLineEdit* LayerTeploemkEdit = nullptr;
    QLineEdit* LayerPlotnEdit = nullptr;
    QLineEdit* LayerTeploprovEdit = nullptr;
    QLineEdit* AlfaInsideEdit = nullptr;
    QLineEdit* WarmWallDepth = nullptr;

    std::vector<kellerix::ui::TextBinding> TextBindings;
    std::vector<QWidget*> Inputs;  // disabled while a run goes
};
