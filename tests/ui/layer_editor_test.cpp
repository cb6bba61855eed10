// The layer editor on the enclosure tab: listing, adding, removing and
// changing the layers of the three border types.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ui_test_support.h"

namespace kellerix::test {
namespace {

// Decodes the literal as UTF-8, which the Cyrillic names and messages in these tests need.
QString q(const char* s) { return QString::fromUtf8(s); }

// A window whose first border holds the layers A, B, C (thickness 0.1,
// 0.2, 0.3 and so on) and whose other borders are empty.
class LayerEditor : public WindowTest {
protected:
    // Takes the record the new window started with, replaces just its layers and hands it back
    // through setParameters, so the other values stay as makeForm gave them.
    void SetUp() override
    {
        WindowTest::SetUp();
        form_ = makeForm();
        CalculationParameters p = form_->parameters();
        // Blanks the names and values of all borders. The slots after C therefore hold an empty
        // name and four zeros, which later tests count on when they read slot 3.
        p.LayerNamesArray = {};
        p.LayerParsArray = {};
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            p.LayerNamesArray[0][static_cast<std::size_t>(i)] = names[i];
            const float k = static_cast<float>(i + 1);
            // The order in a slot is thickness, heat capacity, density, conductivity. For i = 1, k
            // is 2 and B gets 0.2, 1600, 2000 and 2. No two layers share a value, so a mixed-up
            // slot or column shows in the comparisons.
            p.LayerParsArray[0][static_cast<std::size_t>(i)] = {0.1f * k, 800 * k, 1000 * k, k};
        }
        form_->setParameters(p);
        // These pointers are borrowed from the window in form_; a test that puts another window
        // there has to look them up again.
        list_ = control<QListWidget>(*form_, "LayerListBox");
        name_ = control<QLineEdit>(*form_, "LayerName");
        thickness_ = control<QLineEdit>(*form_, "LayerThicknessEdit");
        heat_ = control<QLineEdit>(*form_, "LayerTeploemkEdit");
        density_ = control<QLineEdit>(*form_, "LayerPlotnEdit");
        conductivity_ = control<QLineEdit>(*form_, "LayerTeploprovEdit");
    }

    void click(const char* button) { QTest::mouseClick(control<QPushButton>(*form_, button), Qt::LeftButton); }
    // As the user does: a click on the list, typing over a field's text.
    void clickLayer(int row)
    {
        // An item view takes mouse events on its viewport, and visualItemRect answers in viewport
        // coordinates. The row must be in the list.
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, list_->visualItemRect(list_->item(row)).center());
    }
    // Sends key events, so the field reports an edit by the user (textEdited, the modified flag);
    // setText, as in typeLayer, does neither.
    static void retype(QLineEdit* field, const char* text)
    {
        field->selectAll();
        // With the old text selected the first key replaces it. An empty string would send no key
        // at all and leave the old text, so Delete clears the selection instead.
        if (*text)
            QTest::keyClicks(field, q(text));
        else
            QTest::keyClick(field, Qt::Key_Delete);
    }
    // Fills the fields directly, in the order of a slot's values after the name; numbers are
    // written with a decimal comma.
    void typeLayer(const char* name, const char* t, const char* c, const char* d, const char* l)
    {
        name_->setText(q(name));
        thickness_->setText(q(t));
        heat_->setText(q(c));
        density_->setText(q(d));
        conductivity_->setText(q(l));
    }
    // Returns the names of all slots of the border, the empty ones included, for comparison with
    // layers(). It reads the stored record, while listed() reads what the user sees.
    std::vector<std::string> names(int border = 0) const
    {
        std::vector<std::string> n;
        for (const std::string& s : form_->parameters().LayerNamesArray[static_cast<std::size_t>(border)])
            n.push_back(s);
        return n;
    }
    QStringList listed() const
    {
        QStringList l;
        for (int i = 0; i < list_->count(); ++i) l << list_->item(i)->text();
        return l;
    }
    // Goes by the selection and not by the current row, since a Qt list can have a current row
    // that isn't selected; -1 means nothing is selected.
    int selected() const { return list_->selectedItems().isEmpty() ? -1 : list_->row(list_->selectedItems()[0]); }
    const std::array<float, 4>& slot(int s, int border = 0) const
    {
        return form_->parameters().LayerParsArray[static_cast<std::size_t>(border)][static_cast<std::size_t>(s)];
    }

    std::unique_ptr<TMainForm> form_;
    QListWidget* list_ = nullptr;
    QLineEdit *name_ = nullptr, *thickness_ = nullptr, *heat_ = nullptr, *density_ = nullptr, *conductivity_ = nullptr;
};

const std::vector<std::string> Empty8(8);

// Pads the expected names with empty ones up to LayerSlots: {"B", "C"} becomes B, C and then empty
// strings. Comparing with names() thus also proves that no stray layer is left further down.
std::vector<std::string> layers(std::initializer_list<const char*> used)
{
    std::vector<std::string> n(used.begin(), used.end());
    n.resize(LayerSlots);
    return n;
}

TEST_F(LayerEditor, LoadListsTheFirstBorderWithNothingSelected)
{
    EXPECT_EQ(listed(), (QStringList{q("A"), q("B"), q("C")}));
    EXPECT_EQ(selected(), -1);
}

TEST_F(LayerEditor, ClickShowsTheLayerRoundedToThreeDecimals)
{
    list_->setCurrentRow(1);
    EXPECT_EQ(name_->text(), q("B"));
    EXPECT_EQ(thickness_->text(), q("0,2"));  // 0.2f is 0.200000003
    EXPECT_EQ(heat_->text(), q("1600"));
    EXPECT_EQ(density_->text(), q("2000"));
    EXPECT_EQ(conductivity_->text(), q("2"));
}

TEST_F(LayerEditor, AddWithNothingSelectedAppendsAndSelects)
{
    typeLayer("D", "0,4", "840", "2500", "2,04");
    click("AddLayerButton");
    EXPECT_TRUE(answerer_.Boxes.empty());
    EXPECT_EQ(names(), layers({"A", "B", "C", "D"}));
    EXPECT_EQ(listed(), (QStringList{q("A"), q("B"), q("C"), q("D")}));
    EXPECT_EQ(selected(), 3);
    // The floats are compared exactly, so "0,4" has to be stored as the same float as the literal
    // 0.4f.
    EXPECT_EQ(slot(3), (std::array<float, 4>{0.4f, 840.0f, 2500.0f, 2.04f}));
    EXPECT_EQ(thickness_->text(), q("0,4"));  // shown back as typed
    EXPECT_EQ(conductivity_->text(), q("2,04"));
}

TEST_F(LayerEditor, AddAfterTheSelectedLayerMovesTheLaterOnes)
{
    // Row 1 is B, so the new layer belongs in slot 2 and C moves to slot 3 with its values as well
    // as its name.
    list_->setCurrentRow(1);
    typeLayer("N", "0,5", "900", "1800", "0,7");
    click("AddLayerButton");
    EXPECT_EQ(names(), layers({"A", "B", "N", "C"}));
    EXPECT_EQ(listed(), (QStringList{q("A"), q("B"), q("N"), q("C")}));
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(slot(2), (std::array<float, 4>{0.5f, 900.0f, 1800.0f, 0.7f}));
    // The exact comparison holds because 0.1f * 3 rounds to the same float as 0.3f.
    EXPECT_EQ(slot(3), (std::array<float, 4>{0.3f, 2400.0f, 3000.0f, 3.0f}));  // the former third layer
}

TEST_F(LayerEditor, RemoveFirstMovesTheOthersUpAndEmptiesTheLastSlot)
{
    list_->setCurrentRow(0);
    // This text belongs to no layer. Removing must neither write it into a layer nor clear the
    // field.
    name_->setText(q("kept"));
    click("RemoveLayerButton");
    EXPECT_EQ(names(), layers({"B", "C"}));
    EXPECT_EQ(slot(0)[Thickness], 0.2f);
    EXPECT_EQ(slot(1)[Thickness], 0.3f);
    EXPECT_EQ(slot(2), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(listed(), (QStringList{q("B"), q("C")}));
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(name_->text(), q("kept"));
}

TEST_F(LayerEditor, RemoveAndChangeWithNothingSelectedDoNothing)
{
    // A copy of the whole record, so a change anywhere in it would show. The typed values are all
    // valid, so it is the missing selection that stops both buttons.
    const CalculationParameters before = form_->parameters();
    typeLayer("X", "1", "1", "1", "1");
    click("RemoveLayerButton");
    click("SaveChangesButton");
    EXPECT_EQ(form_->parameters(), before);
    EXPECT_TRUE(answerer_.Boxes.empty());
}

TEST_F(LayerEditor, ABorderWithoutLayersEmptiesTheListAndKeepsTheFields)
{
    typeLayer("typed", "0,7", "1", "2", "3");
    control<QComboBox>(*form_, "BorderComboBox")->setCurrentIndex(Floor);
    EXPECT_EQ(list_->count(), 0);
    EXPECT_EQ(name_->text(), q("typed"));
    EXPECT_EQ(thickness_->text(), q("0,7"));
    // Back on the first border its first layer is selected and shown.
    control<QComboBox>(*form_, "BorderComboBox")->setCurrentIndex(WallInGround);
    // Differs from loading, which leaves nothing selected; here A's values replace the typed ones.
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(name_->text(), q("A"));
}

TEST_F(LayerEditor, AddGoesToTheChosenBorder)
{
    control<QComboBox>(*form_, "BorderComboBox")->setCurrentIndex(InsulatedWallInGround);
    typeLayer("Утеплитель", "0,1", "1340", "35", "0,03");
    click("AddLayerButton");
    EXPECT_EQ(names(InsulatedWallInGround), layers({"Утеплитель"}));
    EXPECT_EQ(names(WallInGround), layers({"A", "B", "C"}));
}

TEST_F(LayerEditor, TenListedLayersTakeNoMore)
{
    // Three layers and seven more make ten. Each add selects the new layer, so the next one goes
    // in after it.
    for (int i = 0; i < 7; ++i) {
        typeLayer("L", "1", "1", "1", "1");
        click("AddLayerButton");
    }
    ASSERT_EQ(list_->count(), 10);
    const CalculationParameters before = form_->parameters();
    typeLayer("eleventh", "1", "1", "1", "1");
    click("AddLayerButton");
    EXPECT_EQ(form_->parameters(), before);
    EXPECT_EQ(list_->count(), 10);
    EXPECT_TRUE(answerer_.Boxes.empty());
}

// An empty name would end the border's layers there and drop the later
// ones from the file and the run: it is refused.
TEST_F(LayerEditor, AnEmptyNameIsRefused)
{
    const CalculationParameters before = form_->parameters();
    // Both buttons need this selection: without one, changing does nothing and the second message
    // would not come.
    list_->setCurrentRow(0);
    typeLayer("", "1", "1", "1", "1");
    click("AddLayerButton");
    click("SaveChangesButton");
    EXPECT_EQ(form_->parameters(), before);
    EXPECT_EQ(listed(), (QStringList{q("A"), q("B"), q("C")}));
    ASSERT_EQ(answerer_.Boxes.size(), 2u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.contains(q("наименование слоя")));
}

TEST_F(LayerEditor, ChangeStoresNameAndValuesOfTheSelectedLayer)
{
    list_->setCurrentRow(2);
    typeLayer("C2", "0,25", "850", "2400", "1,9");
    click("SaveChangesButton");
    EXPECT_EQ(names(), layers({"A", "B", "C2"}));
    EXPECT_EQ(list_->item(2)->text(), q("C2"));
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(slot(2), (std::array<float, 4>{0.25f, 850.0f, 2400.0f, 1.9f}));
}

// The values are stored field by field and nothing is rolled back: name, thickness and heat
// capacity are in before the density fails to convert, and the new layer stays listed.
TEST_F(LayerEditor, ABadValueStopsTheAddWhereItStands)
{
    typeLayer("D", "0,4", "840", "dense", "2,04");
    click("AddLayerButton");
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_TRUE(answerer_.Boxes[0].Text.endsWith(q("«dense» не число.")));
    EXPECT_EQ(names(), layers({"A", "B", "C", "D"}));  // the name went in first
    EXPECT_EQ(slot(3)[Thickness], 0.4f);
    EXPECT_EQ(slot(3)[HeatCapacity], 840.0f);
    EXPECT_EQ(slot(3)[Density], 0.0f);  // what the slot held
    EXPECT_EQ(listed().size(), 4);
}

// Typing into the fields of a layer and then clicking another layer keeps
// the edit: it goes into the layer it was typed for, whose name the list
// shows at once.
TEST_F(LayerEditor, AnEditSurvivesAClickOnAnotherLayer)
{
    clickLayer(0);
    retype(name_, "A2");
    retype(thickness_, "0,15");
    clickLayer(2);
    EXPECT_TRUE(answerer_.Boxes.empty());
    EXPECT_EQ(names(), layers({"A2", "B", "C"}));
    EXPECT_EQ(listed(), (QStringList{q("A2"), q("B"), q("C")}));
    // The two retyped fields changed; the other three values are still those from SetUp.
    EXPECT_EQ(slot(0), (std::array<float, 4>{0.15f, 800.0f, 1000.0f, 1.0f}));
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(name_->text(), q("C"));

    // Another border type takes the edit along in the same way.
    retype(conductivity_, "1,5");
    control<QComboBox>(*form_, "BorderComboBox")->setCurrentIndex(Floor);
    EXPECT_EQ(slot(2)[Conductivity], 1.5f);

    // Merely looking at layers changes nothing.
    control<QComboBox>(*form_, "BorderComboBox")->setCurrentIndex(0);
    // Coming back to the border selected row 0, so these clicks leave layer 0 and then layer 1
    // with nothing typed.
    clickLayer(1);
    clickLayer(0);
    EXPECT_EQ(slot(1), (std::array<float, 4>{0.2f, 1600.0f, 2000.0f, 2.0f}));
}

// An edit that cannot be stored keeps its layer selected and its text in
// the field, with a message; nothing is lost.
TEST_F(LayerEditor, AnEditThatDoesNotConvertKeepsItsLayerShown)
{
    clickLayer(1);
    // An empty density is no number, so leaving the layer fails: the click on row 2 ends with row
    // 1 selected again and the field still empty, not refilled with 2000.
    retype(density_, "");
    clickLayer(2);
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(name_->text(), q("B"));
    EXPECT_TRUE(density_->text().isEmpty());
    retype(density_, "1900");
    clickLayer(2);
    // Still the one message from before: with 1900 typed the same click stores the value and moves
    // on.
    EXPECT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(slot(1)[Density], 1900.0f);
    EXPECT_EQ(selected(), 2);
}

}  // namespace
}  // namespace kellerix::test
