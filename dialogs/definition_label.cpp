#include "dialogs/definition_label.h"

#include "resources/string_ids.h"
#include "settings/definition_name.h"

UiText DefinitionLabel(int index, const KeyDefinition& definition) {
  if (index == 0) return LoadUiText(IDS_STANDARD);
  // The name may come from a section anyone can write: it is read no further than its field.
  WCHAR name[NAME_TEXT_SIZE];
  NameText(definition.Name, name);
  const UiText noName = LoadUiText(IDS_NO_NAME);
  return FormatUiText(IDS_DEFINITION_LABEL, {DecimalText(index).text, name[0] != 0 ? name : noName.text});
}
