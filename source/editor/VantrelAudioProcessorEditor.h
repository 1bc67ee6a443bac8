/*
 * Declares the editor that owns every page, the preset library, the held settings, the automation
 * panel, MIDI learn and the tooltip owner, and hands Audio Unit holder work to an
 * AudioUnitHolderSync member. Page state is two fields: settingsOpen picks between the main page
 * and the settings pages, and settingsPage picks which settings page; each page query is derived
 * from this pair. Scale is split into uiScale, taken from the stored percent, and fitScale, and
 * totalScale is their product. Folder reveals and file choices go through the replaceable
 * revealFolder function and a FileChooserLauncher member.
 */
#pragma once

#include "editor/EditorLooks.h"
#include "editor/FileChooserLauncher.h"
#include "editor/automation/AutomationPanel.h"
#include "editor/host/AudioUnitHolderSync.h"
#include "editor/midi/MidiLearnUi.h"
#include "editor/looks/VantrelLookAndFeel.h"
#include "editor/pages/EqSettingsPage.h"
#include "editor/pages/FilterSettingsPage.h"
#include "editor/pages/MainPage.h"
#include "editor/pages/ProgramSettingsPage.h"
#include "editor/presets/PresetControls.h"
#include "editor/tooltips/HoverTooltipOwner.h"
#include "platform/HostIdentity.h"
#include "presets/PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel
{
class VantrelAudioProcessor;

// The plug-in window: a fixed 400 x 266 canvas (contentRoot) scaled as a whole to 100 % or 200 %
// and fitted into the window, showing the main page or one of three settings pages. It refreshes
// from the processor on its own timer and keeps Audio Unit holder views in step with its size.
// Message thread only.
class VantrelAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    // Keeps the processor by reference in vantrelProcessor, so the processor must outlive the
    // editor.
    explicit VantrelAudioProcessorEditor (VantrelAudioProcessor& processor);
    ~VantrelAudioProcessorEditor() override;

    // Plain ints: settingsPage stores one of these, and showSettingsPage and isShowingSettingsPage
    // take them as int.
    enum SettingsPage
    {
        eqSettingsPage = 0,
        filterSettingsPage = 1,
        programSettingsPage = 2
    };

    // Pages.
    bool isSettingsOpen() const noexcept { return settingsOpen; }
    // Returned whether or not settings are open, so it can name a page that is not on screen;
    // isShowingSettingsPage tests for a visible one.
    int getSettingsPage() const noexcept { return settingsPage; }
    bool isMainPageShowing() const noexcept { return ! settingsOpen; }
    // Needs both fields: with settingsPage 1 but settings closed, isShowingSettingsPage
    // (filterSettingsPage) is false.
    bool isShowingSettingsPage (int page) const noexcept { return settingsOpen && settingsPage == page; }
    void toggleSettingsOpen();
    void showSettingsPage (int page);
    void navigateToProgramSettingsPage();
    void confirmProgramSettings();
    void cancelProgramSettings();
    bool isAutomationPanelOpen() const noexcept { return automationPanelOpen; }
    void toggleAutomationPanel();
    void updatePageVisibility();

    // Size and scale.
    void applyMainFilterExtrasLayoutAndWindowSize();
    // The two converters go between the canvas's logical coordinates and the editor's own, one for
    // rectangles and one for points.
    juce::Rectangle<int> logicalRectToEditor (juce::Rectangle<int> rect) const;
    juce::Point<float> editorPointToLogical (juce::Point<float> point) const;
    float getUiScale() const noexcept { return uiScale; }
    float getFitScale() const noexcept { return fitScale; }
    // The stored percent can differ from what is applied: through scaleForPercent, 150 gives a
    // uiScale of 1 and 200 gives 2.
    int getEditorUiScalePercent() const noexcept { return editorUiScalePercent; }
    void setEditorUiScalePercent (int percent);

    // Program settings.
    bool areGlobalTooltipsEnabled() const noexcept { return globalTooltipsEnabled; }
    bool isMainFilterGainUiShown() const noexcept { return showMainFilterGainUi; }
    bool isMainResonanceUiShown() const noexcept { return showMainResonanceUi; }
    void setGlobalTooltipsEnabled (bool enabled);
    void setShowMainFilterGainUi (bool show);
    void setShowMainResonanceUi (bool show);

    // Timer.
    void updateEditorTimerRate();
    // Starts at 30 Hz; updateEditorTimerRate may change it.
    int getTimerRateHz() const noexcept { return timerRateHz; }
    float getClipGlow() const noexcept { return clipGlow; }
    void timerCallback() override;

    void syncSectionPowerUi();
    void syncSplitLabelsFromParams();

    // Audio Unit holders.
    void ensureAudioUnitHolderMatchesEditorSize() { auHolderSync.ensureHolderMatchesEditorSize(); }
    void scheduleAppleAuDeferredLayoutSync() { auHolderSync.scheduleDeferredLayouts(); }
    int getAuResizeNudgesLeft() const noexcept { return auHolderSync.nudgesLeft(); }
    // Mirrors AudioUnitHolderSync::kNudges, so the editor and the holder sync count the same
    // number of resize nudges.
    static constexpr int kAuResizeNudges = AudioUnitHolderSync::kNudges;

    // How folders are shown to the user and files and folders picked; tests replace them.
    std::function<void (const juce::File&)> revealFolder = [] (const juce::File& folder) { folder.revealToUser(); };
    FileChooserLauncher& getFileChoosers() noexcept { return fileChoosers; }

    // Parts, for the frame's owner and for tests.
    juce::Component& getContentRoot() noexcept { return contentRoot; }
    // These accessors dereference their unique_ptr members without a null check.
    MainPage& getMainPage() noexcept { return *mainPage; }
    EqSettingsPage& getEqSettingsPage() noexcept { return *eqPage; }
    FilterSettingsPage& getFilterSettingsPage() noexcept { return *filterPage; }
    ProgramSettingsPage& getProgramSettingsPage() noexcept { return *programPage; }
    juce::TextButton& getEqSettingsButton() noexcept { return eqSettingsButton; }
    juce::TextButton& getFilterSettingsButton() noexcept { return filterSettingsButton; }
    AutomationPanel& getAutomationPanel() noexcept { return *automationPanel; }
    MidiLearnUi& getMidiLearnUi() noexcept { return *midiLearn; }
    EditorLooks& getLooks() noexcept { return looks; }
    EditorHeldSettings& getHeldSettings() noexcept { return held; }
    PresetLibrary& getPresetLibrary() noexcept { return presetLibrary; }
    PresetControls& getPresetControls() noexcept { return *presetControls; }
    HoverTooltipOwner& getTooltips() noexcept { return *tooltips; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseUp (const juce::MouseEvent&) override;

protected:
    // Fixed at construction, since hostIdentity is const.
    bool isAudioUnitWrapper() const noexcept { return hostIdentity.audioUnit; }
    bool isAppleAudioUnitHost() const noexcept { return hostIdentity.isAppleAudioUnitHost(); }

private:
    class Canvas;

    void saveUiSettings();
    void loadPresetsAndUiSettings();
    void showProgramSettingsValues();
    // Lets the user pick a folder; an existing one is stored in the setting and saved.
    void chooseFolder (const juce::String& title, const juce::File& start, juce::String ProgramSettings::*setting);
    void showFolderChooserForPresetFiles();
    void showFolderChooserForMotionRecFiles();
    // The settings pages show the held settings and parameters again, after a preset changed them.
    void showAppliedPreset();
    void wirePageButton (juce::TextButton& button, int page);
    void setMainPageOption (bool& option, bool show);
    // 2 at 200 % or more, else 1: a stored 150 % from an older version counts as 100 %.
    float scaleForPercent() const noexcept { return editorUiScalePercent >= 200 ? 2.0f : 1.0f; }
    juce::Rectangle<int> nominalSize() const;
    // Raw pointers in the order main, EQ, filter, program; an entry is null while its unique_ptr
    // is empty.
    std::array<juce::Component*, 4> pages() const { return { mainPage.get(), eqPage.get(), filterPage.get(), programPage.get() }; }
    // The total factor: fitScale 0.75 with uiScale 2 gives 1.5.
    float totalScale() const noexcept { return fitScale * uiScale; }

    VantrelAudioProcessor& vantrelProcessor;
    const HostIdentity hostIdentity;
    // A SharedResourcePointer, so every open editor in the process uses one SharedEditorLook,
    // which exists while at least one editor holds it.
    juce::SharedResourcePointer<SharedEditorLook> sharedLook;

    // Editor state.
    bool globalTooltipsEnabled = false;
    int editorUiScalePercent = 100;
    float uiScale = 1.0f;
    float fitScale = 1.0f;

    // Declared before contentRoot, so canvas is constructed first and contentRoot can bind to the
    // object it owns.
    std::unique_ptr<Canvas> canvas;
    juce::Component& contentRoot;

    // Declared before the pages and panels, so it is destroyed after them.
    EditorLooks looks;

    // Page state.
    bool settingsOpen = false;
    int settingsPage = eqSettingsPage;
    int programSettingsReturnPage = eqSettingsPage;
    bool programSettingsOpenedFromMain = false;
    bool automationPanelOpen = false;

    // Main-page options.
    bool showMainFilterGainUi = false;
    bool showMainResonanceUi = false;

    EditorHeldSettings held;
    // Declared before the pages, so the library outlives them in destruction.
    PresetLibrary presetLibrary;

    std::unique_ptr<MainPage> mainPage;
    std::unique_ptr<EqSettingsPage> eqPage;
    std::unique_ptr<FilterSettingsPage> filterPage;
    std::unique_ptr<ProgramSettingsPage> programPage;
    std::unique_ptr<PresetControls> presetControls;
    juce::TextButton eqSettingsButton { "EQ Settings" }, filterSettingsButton { "Filter Settings" };
    FileChooserLauncher fileChoosers;
    // Declared after fileChoosers, so the panel is destroyed before the choosers.
    std::unique_ptr<AutomationPanel> automationPanel;
    std::unique_ptr<MidiLearnUi> midiLearn;
    std::unique_ptr<HoverTooltipOwner> tooltips;
    AudioUnitHolderSync auHolderSync;

    // Timer bookkeeping.
    int timerRateHz = 30;
    // Read through getClipGlow; updated as part of the timer bookkeeping.
    float clipGlow = 0.0f;
    float clampedClipGlow = 0.0f;
    float glowWidthFactor = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelAudioProcessorEditor)
};
} // namespace vantrel
