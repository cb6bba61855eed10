// The edits of a border's layers: inserting a layer after another,
// removing one, and setting the name and values of one. The layers of a
// border are its slots up to the first empty name.
#pragma once

#include <array>
#include <string>

#include "model/calculation_parameters.h"

namespace kellerix {

// The texts of a layer's four values, in the order of LayerValue:
// thickness, heat capacity, density, conductivity.
using LayerValueTexts = std::array<std::string, 4>;

// Makes room for a layer at `slot` of `border`: every layer from `slot` on
// moves one slot further, the last first, and `slot` gets `name`. Its
// values are still those of the layer that moved out of it (or of an
// unused slot); setLayerValues gives it its own. `slot` is between 0 and
// the border's layer count; a border that fills every slot loses its last
// layer.
void insertLayer(CalculationParameters& p, int border, int slot, const std::string& name);

// Removes the layer at `slot` of `border`: the later layers move one slot
// back and the last used slot is emptied (no name, values 0).
void removeLayer(CalculationParameters& p, int border, int slot);

// Converts the four texts in order and stores each into the values of
// `slot` as it converts. A text that does not convert stops there with a
// ConversionError: the values before it are stored, it and those after it
// keep what the slot held.
void setLayerValues(CalculationParameters& p, int border, int slot, const LayerValueTexts& texts,
                    char decimalSeparator);

// Renames the layer at `slot`, then sets its values as setLayerValues does
// (a failing value leaves the new name stored).
void setLayer(CalculationParameters& p, int border, int slot, const std::string& name, const LayerValueTexts& texts,
              char decimalSeparator);

}  // namespace kellerix
