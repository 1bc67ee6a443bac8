/*
 * Ties the main-page and settings-page preset combo boxes and the preset bar's buttons to the
 * PresetLibrary and the processor. Choosing a row in either box applies that preset, and the "=
 * Program Settings =" item placed after the presets calls the openProgramSettings hook.
 * Programmatic selections go through suppressPresetComboChanges, so onChange does not apply the
 * preset a second time, and both boxes are kept on the same row. Saving, renaming and deleting
 * change library.presets, write to disk and to state, and rebuild both lists, with
 * pendingPresetIndex naming the row to select. File problems or unexpected file names are then
 * reported in a note. An inline edit runs from beginSettingsPresetInlineEdit through the label's
 * editor to commitSettingsPresetInlineEdit, which onTextEditingEnded calls.
 */
#include "editor/presets/PresetControls.h"

#include "editor/Colours.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
namespace
{
// Presets take item ids 1 to rows (row + 1); this id is far above them, so the entry's id stays
// apart from theirs.
constexpr int kProgramSettingsItemId = 999001;

// No preset may take a built-in's name or the menu entry's.
bool isReservedName (const juce::String& name)
{
    // The menu entry's name is compared ignoring case; built-in names are checked by
    // isBuiltInPresetName.
    return name.equalsIgnoreCase (kProgramSettingsEntryName) || isBuiltInPresetName (name);
}

juce::String quoted (const juce::String& text) { return "\"" + text + "\""; }
} // namespace

const juce::String PresetControls::presetComboTooltip =
    "Presets / Settings\nChoose a preset from the list\nOn the settings pages only: right-click preset or use the \nrename button to "
    "rename current preset.\nUse Save to store the current EQ/Filter settings under the  \nselected name (or a new name).\n= Program "
    "Settings =  > opens settings";

PresetControls::PresetControls (VantrelAudioProcessor& p, PresetLibrary& l, EditorHeldSettings& h, MainPresetComboLookAndFeel& lf,
                                juce::Component& owner, Hooks hk)
    : mainCombo (l), processor (p), library (l), held (h), look (lf), dialogOwner (owner), hooks (std::move (hk))
{
    // The look-and-feel is given the main box and a hook for list windows it opens. Both are
    // cleared in the destructor, because the look-and-feel is only referenced here and may outlive
    // this object.
    look.mainPageCombo = &mainCombo;
    // Only the settings box watches its list for the second press of a double-click; list windows
    // of the main box are ignored.
    look.onListWindowOpened = [this] (juce::Component& box, juce::Component& listWindow)
    {
        if (&box == &settingsCombo)
            settingsCombo.watchListWindow (listWindow);
    };
    for (auto* combo : std::initializer_list<PresetComboBox*> { &mainCombo, &settingsCombo })
        combo->setLookAndFeel (&look);
    mainCombo.setColour (juce::ComboBox::textColourId, colours::white);
    mainCombo.onChange = [this] { presetComboChanged (false); };
    settingsCombo.onChange = [this] { presetComboChanged (true); };
    settingsCombo.onDoubleClick = [this] { beginSettingsPresetInlineEdit (settingsCombo, PresetInlineEditIntent::saveAsNew); };
    settingsCombo.onRightClick = [this] { beginSettingsPresetInlineEdit (settingsCombo, PresetInlineEditIntent::rename); };
    settingsCombo.onTextEditingEnded = [this] { commitSettingsPresetInlineEdit(); };
    wireButtons();
}

PresetControls::~PresetControls()
{
    // The look-and-feel is detached from both boxes, and its pointer and hook into this object are
    // cleared, so it cannot call back into destroyed members.
    mainCombo.setLookAndFeel (nullptr);
    settingsCombo.setLookAndFeel (nullptr);
    look.mainPageCombo = nullptr;
    look.onListWindowOpened = nullptr;
}

void PresetControls::wireButtons()
{
    bar.saveButton.onClick = [this]
    {
        // If the press on Save is the one that just ended an inline edit, it only finishes that
        // edit. That way a rename is not followed by a save.
        if (! pressEndedInlineEdit())
            saveCurrentAsPreset();
    };
    bar.renameButton.onClick = [this]
    {
        // With the editor still open, Rename confirms the edit: it commits first and then closes
        // the editor keeping the text. The commit has already reset the intent, so the commit that
        // the editor's closing triggers returns at once.
        if (settingsCombo.getOpenTextEditor() != nullptr)
        {
            commitSettingsPresetInlineEdit();
            settingsCombo.closeTextEditor();
        }
        else if (! pressEndedInlineEdit())
            beginSettingsPresetInlineEdit (settingsCombo, PresetInlineEditIntent::rename);
    };
    // A press that ended an inline edit deletes all the same: nothing it could mean instead.
    bar.deleteButton.onClick = [this] { deleteSelectedPreset(); };
}

juce::String PresetControls::tooltipFor (const juce::Component& component) const
{
    // Parts of a combo, such as its text label, get the same tooltip.
    for (const auto* combo : std::initializer_list<const juce::Component*> { &mainCombo, &settingsCombo })
        if (&component == combo || combo->isParentOf (&component))
            return presetComboTooltip;
    return {};
}

//==============================================================================
// Choosing presets

void PresetControls::showRowWithoutNotification (int row)
{
    // The previous flag value comes back at scope end, so this nests safely inside other
    // suppressed updates.
    const juce::ScopedValueSetter<bool> suppress (suppressPresetComboChanges, true);
    settingsCombo.setSelectedItemIndex (row, juce::dontSendNotification);
    mainCombo.setSelectedItemIndex (row, juce::dontSendNotification);
    // The font follows the text ("= Program Settings =" is set smaller).
    settingsCombo.resized();
    mainCombo.resized();
}

void PresetControls::selectQuietly (int row)
{
    showRowWithoutNotification (row);
    // Besides showing the row, this records it as pending and last and writes the selection to
    // state.
    library.pendingPresetIndex = row;
    library.lastPresetIndex = row;
    savePresetsToState();
}

void PresetControls::savePresetsToState()
{
    library.savePresetsToState (getSelectedSettingsPresetIndex());
}

void PresetControls::refreshPresetCombo()
{
    // Read before the lists are cleared, which resets the selection.
    const int previous = settingsCombo.getSelectedItemIndex();
    const int rows = rowCount();
    {
        const juce::ScopedValueSetter<bool> suppress (suppressPresetComboChanges, true);
        for (auto* combo : std::initializer_list<juce::ComboBox*> { &settingsCombo, &mainCombo })
        {
            combo->clear (juce::dontSendNotification);
            for (int row = 0; row < rows; ++row)
                combo->addItem (library.presets[static_cast<size_t> (row)].name, row + 1);
            // The entry always comes last, at index rows.
            combo->addItem (kProgramSettingsEntryName, kProgramSettingsItemId);
        }
    }
    // With no presets, index 0 is the "= Program Settings =" entry itself; no library index is
    // touched.
    if (rows == 0)
    {
        showRowWithoutNotification (0);
        return;
    }
    // A previous selection at or past the end (the entry, or a row removed by a delete) falls back
    // to lastPresetIndex. Otherwise a pending row wins over the previous one. For example, after
    // deleting the last of 5 rows with lastPresetIndex 4, rows is 4 and the clamp below selects
    // row 3.
    int row = previous >= rows ? library.lastPresetIndex : (library.pendingPresetIndex >= 0 ? library.pendingPresetIndex : previous);
    selectQuietly (juce::jlimit (0, rows - 1, row));
    // The pending row is used by one rebuild only.
    library.pendingPresetIndex = -1;
}

int PresetControls::rowFromText (const juce::String& text) const
{
    const auto trimmed = text.trim();
    // Blank text and the menu entry name resolve to no row.
    if (trimmed.isEmpty() || trimmed == kProgramSettingsEntryName)
        return -1;
    return library.indexOf (trimmed);
}

int PresetControls::getSelectedSettingsPresetIndex() const
{
    if (rowCount() == 0)
        return -1;
    // The item index is tried first, settings box before main box. The text is the fallback for
    // when the shown text matches no selected item, for example after setText during a commit.
    for (const auto* combo : std::initializer_list<const juce::ComboBox*> { &settingsCombo, &mainCombo })
        if (const int index = combo->getSelectedItemIndex(); isRow (index))
            return index;
    for (const auto* combo : std::initializer_list<const juce::ComboBox*> { &settingsCombo, &mainCombo })
        if (const int row = rowFromText (combo->getText()); row >= 0)
            return row;
    return -1;
}

const SettingsPreset* PresetControls::getSelectedSettingsPreset() const
{
    const int row = getSelectedSettingsPresetIndex();
    // Null when no row is selected or resolved from the text.
    return isRow (row) ? &library.presets[static_cast<size_t> (row)] : nullptr;
}

void PresetControls::syncPresetComboSelection (int index, bool apply)
{
    if (! isRow (index))
        return;
    selectQuietly (index);
    if (apply)
        applyPreset (index);
}

SettingsPreset PresetControls::captureCurrentPreset (const juce::String& name) const
{
    // The editor's held high display frequency is stored along with the processor's settings.
    return captureSettingsPreset (processor, held.highDisplayFreq, name);
}

void PresetControls::applyPreset (int row)
{
    // applySettingsPreset returns the values to display. They are copied into the editor's held
    // settings before the presetApplied hook sees them.
    const auto shown = applySettingsPreset (processor, library.presets[static_cast<size_t> (row)]);
    held.lowCurveAmount = shown.lowCurveAmount;
    held.highCurveAmount = shown.highCurveAmount;
    held.highDisplayFreq = shown.highDisplayFreq;
    held.eq = shown.eqSettings;
    if (hooks.presetApplied)
        hooks.presetApplied (shown);
}

void PresetControls::presetComboChanged (bool fromSettingsCombo)
{
    // Selections made by this class itself, and anything a commit changes, are not treated as a
    // user's choice.
    if (suppressPresetComboChanges || presetEditCommitting)
        return;
    const auto& combo = fromSettingsCombo ? static_cast<const juce::ComboBox&> (settingsCombo) : mainCombo;
    const int index = combo.getSelectedItemIndex();
    const int rows = rowCount();
    // The entry is recognised by its index, or by its text when no item is selected.
    if (index == rows || (index < 0 && combo.getText() == kProgramSettingsEntryName))
    {
        if (hooks.openProgramSettings)
            hooks.openProgramSettings();
        return;
    }
    if (isRow (index))
        syncPresetComboSelection (index, true);
    else if (const int row = getSelectedSettingsPresetIndex(); isRow (row))
        syncPresetComboSelection (row, true);
}

void PresetControls::showLastPresetQuietly()
{
    // Only the shown row changes; pending and last indices and the stored state stay as they are.
    if (rowCount() > 0)
        showRowWithoutNotification (juce::jlimit (0, rowCount() - 1, library.lastPresetIndex));
}

void PresetControls::refreshPresetsFromDisk()
{
    library.refreshPresetsMergeFromAudioPresetFolder();
    const auto report = library.savePresetsToDisk();
    savePresetsToState();
    // The last selection survives the merge, clamped to the new count, or becomes -1 when the
    // library is empty.
    library.pendingPresetIndex = rowCount() > 0 ? juce::jlimit (0, rowCount() - 1, library.lastPresetIndex) : -1;
    refreshPresetCombo();
    // Passing -1 limits the note to file problems; no file-name note is given here.
    reportFiles (report, -1);
}

//==============================================================================
// Editing presets

bool PresetControls::pressEndedInlineEdit() const
{
    // A default Time means no press was recorded. Otherwise the press that ended the last inline
    // edit is compared with the latest mouse-down, so a button reached by that same press can
    // tell.
    const auto& pointer = juce::Desktop::getInstance().getMainMouseSource();
    return inlineEditEndingPress != juce::Time() && pointer.getLastMouseDownTime() == inlineEditEndingPress;
}

void PresetControls::beginSettingsPresetInlineEdit (juce::ComboBox& comboBox, PresetInlineEditIntent intent)
{
    if (&comboBox != &settingsCombo)
        return;
    // If nothing is selected, the last preset is shown first so the edit has a row to work on.
    int row = getSelectedSettingsPresetIndex();
    if (row < 0 && rowCount() > 0)
    {
        showRowWithoutNotification (juce::jlimit (0, rowCount() - 1, library.lastPresetIndex));
        row = getSelectedSettingsPresetIndex();
    }
    if (row < 0)
        return;
    // Built-in presets are never renamed: any edit of one becomes a save under a new name.
    presetEditIntent = isBuiltInPresetName (library.presets[static_cast<size_t> (row)].name) ? PresetInlineEditIntent::saveAsNew : intent;
    presetEditIndex = row;
    settingsCombo.closeList();
    showRowWithoutNotification (row);
    // The WeakReference covers this object going away. The intent returning to none means the edit
    // was committed before the editor could open, so it is not opened at all.
    settingsCombo.openTextEditorSoon ([safe = juce::WeakReference<PresetControls> (this)]
                                      { return safe != nullptr && safe->presetEditIntent != PresetInlineEditIntent::none; });
}

void PresetControls::commitSettingsPresetInlineEdit()
{
    if (presetEditIntent == PresetInlineEditIntent::none)
        return;
    const auto* editor = settingsCombo.getOpenTextEditor();
    // The open editor's text is used when there is one (Rename commits before closing it);
    // otherwise the label already holds the typed text.
    const auto name = (editor != nullptr ? editor->getText() : settingsCombo.getText()).trim();
    // Both fields are reset before any dialog or rebuild, so a second commit from the editor
    // closing returns at the first check.
    const auto intent = std::exchange (presetEditIntent, PresetInlineEditIntent::none);
    const int row = std::exchange (presetEditIndex, -1);
    // Stays set through the whole commit, so presetComboChanged ignores the selection and text
    // changes made below.
    const juce::ScopedValueSetter<bool> committing (presetEditCommitting, true);
    // If a press is still held down when the edit ends, that press is remembered for
    // pressEndedInlineEdit.
    if (const auto& pointer = juce::Desktop::getInstance().getMainMouseSource(); pointer.isDragging())
        inlineEditEndingPress = pointer.getLastMouseDownTime();

    const int rows = rowCount();
    const bool editedBuiltIn = isRow (row) && isBuiltInPresetName (library.presets[static_cast<size_t> (row)].name);
    if (editedBuiltIn || intent == PresetInlineEditIntent::saveAsNew)
    {
        // Falls back to the edited row, or else to lastPresetIndex, clamped. For example, with 3
        // rows, row -1 and lastPresetIndex 7, the result is 2. With 0 rows it is 0, though no row
        // is selected then.
        const int fallback = juce::jlimit (0, std::max (rows - 1, 0), isRow (row) ? row : library.lastPresetIndex);
        if (name.isEmpty())
        {
            if (rows > 0)
                selectQuietly (fallback);
        }
        else if (isReservedName (name))
        {
            showNote (presetmessages::reservedTitle, presetmessages::reservedForBuiltInOrMenu);
            if (rows > 0)
                selectQuietly (fallback);
        }
        else if (const int used = library.indexOf (name); used < 0)
        {
            // A new name adds a preset holding the current settings.
            addPreset (name);
        }
        else if (used == row)
        {
            // The name already belongs to the edited row, so nothing is saved; that row is just
            // shown again.
            selectQuietly (fallback);
        }
        else
        {
            {
                const juce::ScopedValueSetter<bool> suppress (suppressPresetComboChanges, true);
                settingsCombo.setText (name, juce::dontSendNotification);
            }
            saveCurrentAsPreset();
        }
        return;
    }
    // Only the rename of a user preset with a valid row remains past this point.
    if (intent != PresetInlineEditIntent::rename || ! isRow (row))
        return;

    auto& preset = library.presets[static_cast<size_t> (row)];
    // Case-insensitive, and the edited row itself is skipped.
    const auto usedByAnother = [&]
    {
        for (int other = 0; other < rows; ++other)
            if (other != row && library.presets[static_cast<size_t> (other)].name.equalsIgnoreCase (name))
                return true;
        return false;
    };
    // An empty name, or one that differs only in case, leaves the preset unchanged and shows its
    // row again.
    if (name.isEmpty() || name.equalsIgnoreCase (preset.name))
    {
        selectQuietly (row);
    }
    else if (isReservedName (name))
    {
        showNote (presetmessages::reservedTitle, presetmessages::reservedForBuiltInOrMenu);
        syncPresetComboSelection (row, false);
    }
    else if (usedByAnother())
    {
        showNote (presetmessages::nameInUseTitle, presetmessages::nameInUse);
        syncPresetComboSelection (row, false);
    }
    else
    {
        // The stored name changes first; the preset's files are then renamed from the old name,
        // and problems from both file steps are collected into one report.
        const auto oldName = std::exchange (preset.name, name);
        auto report = library.renameVtpUserPresetFiles (oldName, name);
        report.problems.addArray (library.savePresetsToDisk().problems);
        savePresetsToState();
        // The rebuild selects the renamed row.
        library.pendingPresetIndex = row;
        refreshPresetCombo();
        syncPresetComboSelection (row, false);
        // Passing the row lets reportFiles explain a file name that differs from the new preset
        // name.
        reportFiles (report, row);
    }
}

void PresetControls::addPreset (const juce::String& name)
{
    // The counter rises with every added preset and supplies the number for unnamed presets in
    // saveCurrentAsPreset.
    ++library.presetNameCounter;
    library.presets.push_back (captureCurrentPreset (name));
    const auto report = library.savePresetsToDisk();
    savePresetsToState();
    // The rebuild selects the new row quietly.
    library.pendingPresetIndex = rowCount() - 1;
    refreshPresetCombo();
    reportFiles (report, rowCount() - 1);
}

void PresetControls::saveCurrentAsPreset()
{
    auto name = settingsCombo.getText().trim();
    // With the counter at 3, a blank name becomes "Preset 3". If that name already exists, the
    // overwrite question below is asked for it.
    if (name.isEmpty())
        name = "Preset " + juce::String (library.presetNameCounter);
    if (name.equalsIgnoreCase (kProgramSettingsEntryName))
    {
        showNote (presetmessages::reservedTitle, presetmessages::reservedForMenu);
        return;
    }
    const int row = library.indexOf (name);
    if (row < 0)
    {
        addPreset (name);
        return;
    }
    if (isBuiltInPresetName (library.presets[static_cast<size_t> (row)].name))
    {
        showNote (presetmessages::factoryTitle, presetmessages::factory);
        return;
    }

    // The callback treats result 0 as Cancel and 2 as Overwrite; any other result opens a second
    // dialog asking for a new name.
    PresetDialog question;
    question.title = presetmessages::existsTitle;
    question.message = presetmessages::exists (name);
    question.buttons = { "Save As", "Overwrite", "Cancel" };
    question.associatedComponent = &dialogOwner;
    launchDialog (question, [safe = juce::WeakReference<PresetControls> (this), name] (int result, const juce::String&)
    {
        if (safe == nullptr || result == 0)
            return;
        if (result == 2)
        {
            safe->overwritePreset (name);
            return;
        }
        PresetDialog naming;
        naming.title = presetmessages::saveAsTitle;
        naming.message = presetmessages::saveAs;
        naming.buttons = { "Save", "Cancel" };
        naming.warningIcon = false;
        naming.asksForName = true;
        // The dialog starts with the existing name, for the user to change.
        naming.name = name;
        safe->launchDialog (naming, [safe] (int saved, const juce::String& typed)
        {
            // saveCurrentAsNewName does nothing for an empty name, the menu entry's name, or a
            // name already in the library.
            if (safe != nullptr && saved == 1)
                safe->saveCurrentAsNewName (typed.trim());
        });
    });
}

void PresetControls::overwritePreset (const juce::String& name)
{
    // Found again by name: the list may have changed while the question was open, and only the
    // preset the user was asked about may be replaced.
    const int row = library.indexOf (name);
    if (row < 0 || isBuiltInPresetName (library.presets[static_cast<size_t> (row)].name))
        return;
    library.presets[static_cast<size_t> (row)] = captureCurrentPreset (name);
    const auto report = library.savePresetsToDisk();
    savePresetsToState();
    selectQuietly (row);
    reportFiles (report, -1);
}

void PresetControls::saveCurrentAsNewName (const juce::String& name)
{
    if (name.isEmpty() || name.equalsIgnoreCase (kProgramSettingsEntryName) || library.indexOf (name) >= 0)
        return;
    addPreset (name);
}

void PresetControls::deleteSelectedPreset()
{
    const int row = getSelectedSettingsPresetIndex();
    // Built-in presets are never deleted.
    if (! isRow (row) || isBuiltInPresetName (library.presets[static_cast<size_t> (row)].name))
        return;
    const auto name = library.presets[static_cast<size_t> (row)].name;
    PresetDialog question;
    question.title = presetmessages::deleteTitle;
    question.message = presetmessages::confirmDelete (name);
    question.buttons = { "Yes", "No" };
    question.associatedComponent = &dialogOwner;
    // Both row and name are captured, so deletePreset can check that the row still holds the named
    // preset when the answer arrives.
    launchDialog (question, [safe = juce::WeakReference<PresetControls> (this), row, name] (int result, const juce::String&)
    {
        if (safe != nullptr && result == 1)
            safe->deletePreset (row, name);
    });
}

void PresetControls::deletePreset (int row, const juce::String& name)
{
    // If the list changed while the question was open and the row no longer holds that name,
    // nothing is deleted.
    if (! isRow (row) || ! library.presets[static_cast<size_t> (row)].name.equalsIgnoreCase (name)
        || isBuiltInPresetName (library.presets[static_cast<size_t> (row)].name))
        return;
    // The file is deleted while the row index still refers to this preset, before it is erased
    // from the list.
    auto report = library.deleteVtpUserPresetFile (row);
    library.presets.erase (library.presets.begin() + row);
    report.problems.addArray (library.savePresetsToDisk().problems);
    savePresetsToState();
    // The row that took its place shows, or the new last row.
    refreshPresetCombo();
    reportFiles (report, -1);
}

//==============================================================================
// Messages

void PresetControls::showNote (const juce::String& title, const juce::String& text)
{
    PresetDialog note;
    note.title = title;
    note.message = text;
    note.buttons = { "OK" };
    note.associatedComponent = &dialogOwner;
    launchDialog (note, {});
}

void PresetControls::reportFiles (const PresetFileReport& report, int row)
{
    if (! report.isClean())
    {
        // Each problem is separated by a blank line, followed by the note about what was kept.
        showNote (presetmessages::filesTitle, report.problems.joinIntoString ("\n\n") + "\n\n" + presetmessages::keptNote);
        return;
    }
    if (! isRow (row))
        return;
    const auto& name = library.presets[static_cast<size_t> (row)].name;
    const auto file = library.vtpFileOf (row);
    // No note is needed when the preset has no file, or the file is simply the name plus ".vtp".
    if (file == juce::File() || file.getFileName() == name + ".vtp")
        return;
    // plain is the file name the display name maps to. If the file has that name, the difference
    // comes from the character rules; if not, plain was taken by another preset and a different
    // name was used.
    const auto plain = presetDisplayNameToVtpFileName (name);
    auto text = "The preset " + quoted (name) + " is saved in the file " + quoted (file.getFileName());
    if (file.getFileName() == plain)
        text << ": file names leave out \\ / : * ? \" < > | # @ , ; ^, control characters and leading dots, and are "
             << "shortened where a name is too long for one.";
    else
        text << ", because " << quoted (plain) << " holds another preset.";
    showNote (presetmessages::fileNameTitle, text);
}
} // namespace vantrel
