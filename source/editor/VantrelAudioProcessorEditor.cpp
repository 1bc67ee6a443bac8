/*
 * Builds the plugin editor: one fixed logical canvas holds the main page, three settings pages,
 * the automation panel and the preset controls, and a single transform scales it to the window,
 * with the tooltip layer laid over it. Navigation lives in a few flags (settingsOpen,
 * settingsPage, automationPanelOpen and the program page's return path). Action methods change
 * those flags and then call updatePageVisibility and usually resized, which rebuild visibility,
 * options, bounds and the timer rate from them. UI options are kept in the preset library's
 * settings and written back through saveUiSettings on every change. One timer polls the processor
 * for clip state, meters and parameter moves, switching between idle, animating and meter rates.
 */
#include "editor/VantrelAudioProcessorEditor.h"

#include "automation/MotionRecFile.h"
#include "editor/Colours.h"
#include "editor/CurveShapes.h"
#include "editor/EditorText.h"
#include "editor/Layout.h"
#include "midi/MidiLearnMap.h"
#include "params/ParameterIds.h"
#include "processor/VantrelAudioProcessor.h"

namespace vantrel
{
namespace
{
// Timer rates: idle when nothing on the main page moves, animating while automation or the clip
// glow changes or a settings page or the panel is up, and the meter rate while the main page shows
// the gain strip or resonance knob.
constexpr int kIdleRateHz = 8;
constexpr int kAnimatingRateHz = 30;
constexpr int kMeterRateHz = 40;
// Each tick without a clip multiplies the glow by 0.88, so after a clip it falls from 1 below the
// 0.02 threshold in 31 ticks (0.88^31 ≈ 0.019), about a second at 30 Hz.
constexpr float kClipGlowDecay = 0.88f;
constexpr float kClipGlowVisible = 0.02f;
// Outside Audio Unit wrappers the window may grow to four times its nominal size.
constexpr int kLargestFitScale = 4;

// Playback or recording moves the knobs, so the timer keeps its animating rate.
bool isAutomationMoving (const AutomationLanes& lanes)
{
    // With global power off the lanes' writing and reading states are not consulted.
    if (! lanes.isGlobalPowerOn())
        return false;
    for (int lane = 0; lane < kAutomationLaneCount; ++lane)
        if (lanes.isLaneWriting (lane))
            return true;
    for (int channel = 0; channel < kAutomationChannelCount; ++channel)
        if (lanes.isChannelReading (channel))
            return true;
    return false;
}

// Settings held by the editor start from what the processor holds now, so that a reopened editor
// shows (and later pushes) the settings in effect rather than defaults.
EditorHeldSettings heldSettingsOf (const VantrelAudioProcessor& processor)
{
    EditorHeldSettings held;
    held.eq = processor.eqSettings.load();
    // A missing curve parameter leaves held's own default amount in place.
    if (const auto* low = processor.parameterState.getRawParameterValue (ids::lowCurve))
        held.lowCurveAmount = editortext::curveAmountFromParameter (low->load());
    if (const auto* high = processor.parameterState.getRawParameterValue (ids::highCurve))
        held.highCurveAmount = editortext::curveAmountFromParameter (high->load());
    return held;
}
} // namespace

// The canvas: the parent of every control, laid out in logical units and scaled by the editor.
// It draws the product name; clicks on empty canvas fall through to the editor.
class VantrelAudioProcessorEditor::Canvas : public juce::Component
{
public:
    // The canvas itself ignores clicks but its children still get them, which is how a click on
    // empty canvas reaches the editor's mouseUp.
    Canvas() { setInterceptsMouseClicks (false, true); }

    // The Filter Settings page puts its "GAIN" title where the product name would be.
    bool showProductName = true;

    void paint (juce::Graphics& g) override
    {
        if (! showProductName)
            return;
        // Laid out once, and drawn only where a repaint reaches its ink: the knobs' frames touch
        // the title's area on every frame.
        if (productName.getNumGlyphs() == 0)
        {
            productName.addFittedText (VantrelLookAndFeel::font (16.0f), "Vantrel", (float) layout::titleArea.getX(),
                                       (float) layout::titleArea.getY(), (float) layout::titleArea.getWidth(),
                                       (float) layout::titleArea.getHeight(), juce::Justification::centredTop, 1);
            juce::Path ink;
            productName.createPath (ink);
            // One unit of margin keeps the glyphs' antialiased edges inside the box used for the
            // clip test below.
            productNameInk = ink.getBounds().getSmallestIntegerContainer().expanded (1);
        }
        if (! g.clipRegionIntersects (productNameInk))
            return;
        g.setColour (colours::white);
        productName.draw (g);
    }

private:
    juce::GlyphArrangement productName;
    juce::Rectangle<int> productNameInk;
};

// The holder-sync callback refreshes uiScale before returning the nominal size, so the holder is
// always sized from the current scale percent.
VantrelAudioProcessorEditor::VantrelAudioProcessorEditor (VantrelAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      vantrelProcessor (p),
      hostIdentity (p.getHostIdentity()),
      canvas (std::make_unique<Canvas>()),
      contentRoot (*canvas),
      held (heldSettingsOf (p)),
      presetLibrary (p),
      auHolderSync (*this, hostIdentity, [this] { uiScale = scaleForPercent(); return nominalSize(); })
{
    // The timer starts at the current timerRateHz; updateEditorTimerRate restarts it only when the
    // wanted rate differs.
    startTimerHz (timerRateHz);
    addAndMakeVisible (contentRoot);

    // The popup reads the scale through this lambda each time it asks, so later scale changes
    // reach it.
    looks.overlapSlopePopup.uiScale = [this] { return uiScale; };

    // Pages, then the controls shared by the settings pages.
    mainPage = std::make_unique<MainPage> (p, looks);
    // The EQ and filter pages share held with the preset controls, so an applied preset reaches
    // them through refreshFromHeldSettings.
    eqPage = std::make_unique<EqSettingsPage> (p, held, looks);
    filterPage = std::make_unique<FilterSettingsPage> (p, held, looks);
    ProgramSettingsPage::Actions actions;
    actions.windowSize = [this] (int percent) { setEditorUiScalePercent (percent); };
    actions.tooltips = [this] (bool on) { setGlobalTooltipsEnabled (on); };
    actions.mainGain = [this] (bool on) { setShowMainFilterGainUi (on); };
    actions.mainResonance = [this] (bool on) { setShowMainResonanceUi (on); };
    // midiLearn is created further down; these actions dereference it only when invoked, after
    // construction.
    actions.midiLearn = [this] (bool on)
    {
        midiLearn->setActive (on);
        saveUiSettings();
    };
    actions.midiClear = [this] { midiLearn->clearAssignments(); };
    actions.presetRefresh = [this] { presetControls->refreshPresetsFromDisk(); };
    actions.presetSetDefault = [this] { showFolderChooserForPresetFiles(); };
    // The folder is created first so that there is a directory to reveal even before any preset
    // was saved.
    actions.presetReveal = [this]
    {
        const auto folder = presetLibrary.getEffectivePresetVtpDirectory();
        folder.createDirectory();
        revealFolder (folder);
    };
    actions.moreSetDefault = [this] { showFolderChooserForMotionRecFiles(); };
    actions.moreReveal = [this]
    {
        const auto folder = motionRecStartFolder (presetLibrary.settings.motionRecFilesFolder);
        folder.createDirectory();
        revealFolder (folder);
    };
    actions.ok = [this] { confirmProgramSettings(); };
    actions.cancel = [this] { cancelProgramSettings(); };
    programPage = std::make_unique<ProgramSettingsPage> (p.parameterState, looks, *this, std::move (actions));
    auto& main = *mainPage;
    // The panel takes the main page's four knobs, both resonance knobs and the kill and filter
    // buttons, so it must be built after the main and filter pages.
    automationPanel = std::make_unique<AutomationPanel> (AutomationPanel::Setup {
        p, looks, fileChoosers,
        { { &main.lowKnob, &main.midKnob, &main.highKnob, &main.filterKnob }, { &main.mainResonanceKnob, &filterPage->resonanceKnob },
          { &main.killLowButton, &main.killMidButton, &main.killHighButton, &main.filterOnButton } },
        [this] { return presetLibrary.settings.motionRecFilesFolder; }, [this] { toggleAutomationPanel(); } });

    // The panel lies in front of the pages; it takes clicks only on its own controls.
    for (auto* page : pages())
        contentRoot.addChildComponent (*page);
    contentRoot.addChildComponent (*automationPanel);
    PresetControls::Hooks presetHooks;
    presetHooks.openProgramSettings = [this] { navigateToProgramSettingsPage(); };
    // A preset that asks for it clears the gain strip's overshoot before the pages refresh.
    presetHooks.presetApplied = [this] (const AppliedPresetDisplay& shown)
    {
        if (shown.clearOvershoot)
            mainPage->filterGainStrip.clearOvershoot();
        showAppliedPreset();
    };
    presetControls = std::make_unique<PresetControls> (p, presetLibrary, held, looks.mainPresetCombo, *this, std::move (presetHooks));
    contentRoot.addChildComponent (presetControls->mainCombo);
    contentRoot.addChildComponent (presetControls->bar);
    // The filter knob look points at controls on two pages; the pointers stay valid because the
    // looks outlive the pages.
    looks.filterKnob.mainResonanceKnob = &mainPage->mainResonanceKnob;
    looks.filterKnob.outputGainKnob = &filterPage->outputGainKnob;
    wirePageButton (eqSettingsButton, eqSettingsPage);
    wirePageButton (filterSettingsButton, filterSettingsPage);

    midiLearn = std::make_unique<MidiLearnUi> (p, contentRoot, eqSettingsButton);
    // Both settings pages share one callback that hands a parameter id to MIDI learn.
    eqPage->offerMidiLearn = filterPage->offerMidiLearn = [this] (const char* id) { return midiLearn->pickParameter (id); };
    eqPage->selectedPreset = [this] { return presetControls->getSelectedSettingsPreset(); };

    // The tooltip owner is given every page and panel, so it is built after all of them; it is
    // added to the editor itself rather than the canvas, and resized gives it the whole window.
    tooltips = std::make_unique<HoverTooltipOwner> (HoverTooltipOwner::Parts {
        *this, contentRoot, *mainPage, *eqPage, *filterPage, *programPage, *presetControls, *automationPanel,
        [this] { return automationPanelOpen; } });
    addAndMakeVisible (*tooltips);

    // Needs presetControls and tooltips, both built above.
    loadPresetsAndUiSettings();

    // Audio Unit wrappers get fixed limits of one to two canvases (400x266 to 800x532) and no user
    // resizing; in the Apple host uiScale is forced to 1 before the first bounds are set.
    if (isAudioUnitWrapper())
    {
        setResizeLimits (layout::kCanvasWidth, layout::kCanvasHeight, layout::kCanvasWidth * layout::kMaximumScale,
                         layout::kCanvasHeight * layout::kMaximumScale);
        setResizable (false, false);
        if (isAppleAudioUnitHost())
            uiScale = 1.0f;
        setBounds (nominalSize());
        auHolderSync.editorShown();
    }

    // Visibility is applied on both sides of the size pass, so pages and options are in place
    // before the window is sized and are set again once it is.
    updatePageVisibility();
    applyMainFilterExtrasLayoutAndWindowSize();
    updatePageVisibility();
}

VantrelAudioProcessorEditor::~VantrelAudioProcessorEditor()
{
    // The timer stops first so no tick reaches pages that are being destroyed.
    stopTimer();
    // The tooltip owner references every page and panel, so it goes before them.
    tooltips.reset();
    midiLearn.reset();
    // The panel first: it stops listening to the pages' controls. Pages detach their looks from
    // their controls as they go; the looks outlive them.
    automationPanel.reset();
    presetControls.reset();
    programPage.reset();
    filterPage.reset();
    eqPage.reset();
    mainPage.reset();
}

void VantrelAudioProcessorEditor::wirePageButton (juce::TextButton& button, int page)
{
    // The button never toggles itself; updatePageVisibility sets its toggle state from the page
    // shown, so the lit button always matches the page.
    button.setClickingTogglesState (false);
    button.setColour (juce::TextButton::buttonColourId, colours::black.withAlpha ((juce::uint8) 0xcc));
    button.setColour (juce::TextButton::buttonOnColourId, colours::darkGrey);
    button.setColour (juce::TextButton::textColourOffId, colours::white.withAlpha ((juce::uint8) 0xbf));
    button.setColour (juce::TextButton::textColourOnId, colours::white);
    button.onClick = [this, page] { showSettingsPage (page); };
    contentRoot.addChildComponent (button);
}

//==============================================================================
// Presets and program settings

void VantrelAudioProcessorEditor::loadPresetsAndUiSettings()
{
    // The library loads first, so the combo and the options below read the loaded settings.
    presetLibrary.loadForEditorOpen();
    presetControls->refreshPresetCombo();
    const auto& settings = presetLibrary.settings;
    // Any stored scale other than 200 reads as 100, e.g. 150 gives 100.
    editorUiScalePercent = settings.editorUiScalePercent == 200 ? 200 : 100;
    showMainFilterGainUi = settings.showMainFilterGainUi;
    showMainResonanceUi = settings.showMainResonanceUi;
    globalTooltipsEnabled = settings.globalTooltipsEnabled;
    tooltips->setTooltipsEnabled (globalTooltipsEnabled);
    showProgramSettingsValues();
}

void VantrelAudioProcessorEditor::saveUiSettings()
{
    auto& settings = presetLibrary.settings;
    settings.editorUiScalePercent = editorUiScalePercent;
    settings.showMainFilterGainUi = showMainFilterGainUi;
    settings.showMainResonanceUi = showMainResonanceUi;
    settings.globalTooltipsEnabled = globalTooltipsEnabled;
    // The options are persisted along the same path as the presets.
    presetControls->savePresetsToState();
}

void VantrelAudioProcessorEditor::showProgramSettingsValues()
{
    programPage->showValues (editorUiScalePercent, globalTooltipsEnabled, showMainFilterGainUi, showMainResonanceUi,
                             vantrelProcessor.isMidiLearnActive());
}

void VantrelAudioProcessorEditor::showAppliedPreset()
{
    eqPage->refreshFromHeldSettings();
    filterPage->refreshFromHeldSettings();
    repaint();
}

// setting is a pointer to a ProgramSettings member, so one function serves both folder settings.
void VantrelAudioProcessorEditor::chooseFolder (const juce::String& title, const juce::File& start, juce::String ProgramSettings::*setting)
{
    const FileChooserLauncher::Request request { title, start, "*",
                                                 juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories };
    // SafePointer drops the result if the editor was closed before the chooser returned; a
    // cancelled pick gives an empty File, which isDirectory rejects, so the setting stays
    // unchanged.
    fileChoosers.launch (request, [safe = SafePointer<VantrelAudioProcessorEditor> (this), setting] (const juce::File& folder)
    {
        if (safe == nullptr || ! folder.isDirectory())
            return;
        safe->presetLibrary.settings.*setting = folder.getFullPathName();
        safe->presetControls->savePresetsToState();
    });
}

void VantrelAudioProcessorEditor::showFolderChooserForPresetFiles()
{
    chooseFolder ("Preset .vtp folder", presetLibrary.getEffectivePresetVtpDirectory(), &ProgramSettings::presetFilesFolder);
}

void VantrelAudioProcessorEditor::showFolderChooserForMotionRecFiles()
{
    chooseFolder ("MotionRec .more folder", motionRecStartFolder (presetLibrary.settings.motionRecFilesFolder),
                  &ProgramSettings::motionRecFilesFolder);
}

void VantrelAudioProcessorEditor::setEditorUiScalePercent (int percent)
{
    // Only 100 and 200 are kept: 150 becomes 100 and 250 becomes 200.
    editorUiScalePercent = percent >= 200 ? 200 : 100;
    saveUiSettings();
    applyMainFilterExtrasLayoutAndWindowSize();
    resized();
}

void VantrelAudioProcessorEditor::setGlobalTooltipsEnabled (bool enabled)
{
    globalTooltipsEnabled = enabled;
    tooltips->setTooltipsEnabled (enabled);
    updateEditorTimerRate();
    repaint();
    saveUiSettings();
}

void VantrelAudioProcessorEditor::setShowMainFilterGainUi (bool show)
{
    setMainPageOption (showMainFilterGainUi, show);
}

void VantrelAudioProcessorEditor::setShowMainResonanceUi (bool show)
{
    setMainPageOption (showMainResonanceUi, show);
}

// Showing the gain strip or resonance knob changes the main page's layout, the window work and the
// timer rate, so everything is redone after the option is saved.
void VantrelAudioProcessorEditor::setMainPageOption (bool& option, bool show)
{
    option = show;
    saveUiSettings();
    applyMainFilterExtrasLayoutAndWindowSize();
    updatePageVisibility();
    resized();
    repaint();
}

//==============================================================================
// Pages

void VantrelAudioProcessorEditor::toggleSettingsOpen()
{
    settingsOpen = ! settingsOpen;
    updatePageVisibility();
    resized();
    repaint();
}

void VantrelAudioProcessorEditor::showSettingsPage (int page)
{
    // Indices outside 0..2 are clamped to the nearest settings page.
    settingsPage = juce::jlimit (0, 2, page);
    updatePageVisibility();
    resized();
}

void VantrelAudioProcessorEditor::navigateToProgramSettingsPage()
{
    // Opened again from its own preset box, the page keeps the way back to where the user came from.
    if (! isShowingSettingsPage (programSettingsPage))
    {
        // Records whether Cancel should return to the main page and which settings page was shown
        // before.
        programSettingsOpenedFromMain = ! settingsOpen;
        programSettingsReturnPage = settingsPage;
    }
    settingsOpen = true;
    settingsPage = programSettingsPage;
    showProgramSettingsValues();
    presetControls->showLastPresetQuietly();
    updatePageVisibility();
    resized();
}

void VantrelAudioProcessorEditor::confirmProgramSettings()
{
    // OK always closes the settings pages and leaves the EQ page as the one to show next time.
    programSettingsOpenedFromMain = false;
    settingsOpen = false;
    settingsPage = eqSettingsPage;
    updatePageVisibility();
    resized();
    repaint();
}

void VantrelAudioProcessorEditor::cancelProgramSettings()
{
    // Cancel returns the main page if the program page was opened from there; otherwise it shows
    // the previous settings page, or the EQ page if the previous page was the program page itself.
    if (programSettingsOpenedFromMain)
    {
        programSettingsOpenedFromMain = false;
        settingsOpen = false;
    }
    settingsPage = programSettingsReturnPage == programSettingsPage ? eqSettingsPage : programSettingsReturnPage;
    updatePageVisibility();
    resized();
    repaint();
}

void VantrelAudioProcessorEditor::toggleAutomationPanel()
{
    automationPanelOpen = ! automationPanelOpen;
    updatePageVisibility();
    updateEditorTimerRate();
    resized();
    repaint();
}

void VantrelAudioProcessorEditor::updatePageVisibility()
{
    const bool onMain = ! settingsOpen;
    // The Filter Settings page puts its own title where the product name is, so the name is hidden
    // only there; the canvas repaints only when this changes.
    const bool showProductName = ! isShowingSettingsPage (filterSettingsPage);
    if (canvas->showProductName != showProductName)
    {
        canvas->showProductName = showProductName;
        canvas->repaint();
    }
    mainPage->setVisible (onMain);
    eqPage->setVisible (isShowingSettingsPage (eqSettingsPage));
    filterPage->setVisible (isShowingSettingsPage (filterSettingsPage));
    programPage->setVisible (isShowingSettingsPage (programSettingsPage));
    // MIDI learn availability can change after opening, so it is refreshed here and on every tick.
    programPage->setMidiLearnAvailable (midiLearn->isAvailable());
    automationPanel->setVisible (onMain);
    presetControls->mainCombo.setVisible (onMain);
    presetControls->bar.setVisible (settingsOpen);
    eqSettingsButton.setVisible (settingsOpen);
    filterSettingsButton.setVisible (settingsOpen);
    eqSettingsButton.setToggleState (isShowingSettingsPage (eqSettingsPage), juce::dontSendNotification);
    filterSettingsButton.setToggleState (isShowingSettingsPage (filterSettingsPage), juce::dontSendNotification);

    mainPage->setOptions ({ showMainFilterGainUi, showMainResonanceUi, automationPanelOpen });
    automationPanel->setOpen (automationPanelOpen); // after the main page, whose controls it hangs from

    // The filter knob look follows whichever resonance knob is in view: the main page's while it
    // is shown and the panel is closed, else the filter page's.
    const bool mainResonanceInView = onMain && showMainResonanceUi && ! automationPanelOpen;
    looks.filterKnob.resonanceKnobInView = mainResonanceInView ? static_cast<juce::Slider*> (&mainPage->mainResonanceKnob)
                                                               : static_cast<juce::Slider*> (&filterPage->resonanceKnob);

    midiLearn->layoutIndicator();
    updateEditorTimerRate();
    syncSectionPowerUi();
}

void VantrelAudioProcessorEditor::syncSectionPowerUi()
{
    mainPage->syncSectionPower();
}

void VantrelAudioProcessorEditor::syncSplitLabelsFromParams()
{
    eqPage->syncSplitLabelsFromParams();
}

//==============================================================================
// Size and scale

juce::Rectangle<int> VantrelAudioProcessorEditor::nominalSize() const
{
    // Example: uiScale 2 gives 800x532; 1 gives 400x266.
    return { juce::roundToInt (layout::kCanvasWidth * uiScale), juce::roundToInt (layout::kCanvasHeight * uiScale) };
}

void VantrelAudioProcessorEditor::applyMainFilterExtrasLayoutAndWindowSize()
{
    uiScale = scaleForPercent();
    const auto nominal = nominalSize();
    if (isAudioUnitWrapper())
    {
        setResizeLimits (layout::kCanvasWidth, layout::kCanvasHeight, layout::kCanvasWidth * layout::kMaximumScale,
                         layout::kCanvasHeight * layout::kMaximumScale);
        setResizable (false, false);
    }
    else
    {
        // Other hosts and the standalone window may make the window larger; the canvas then
        // scales to fit. Below the nominal size resized() puts it back.
        setResizable (true, false);
        // At 100 percent this allows 400x266 up to 1600x1064.
        setResizeLimits (nominal.getWidth(), nominal.getHeight(), nominal.getWidth() * kLargestFitScale,
                         nominal.getHeight() * kLargestFitScale);
    }
    contentRoot.setVisible (true);
    // setSize is skipped when the size already matches, so no extra resized pass runs.
    if (getWidth() != nominal.getWidth() || getHeight() != nominal.getHeight())
        setSize (nominal.getWidth(), nominal.getHeight());
    if (isAudioUnitWrapper())
    {
        ensureAudioUnitHolderMatchesEditorSize();
        if (isAppleAudioUnitHost())
            scheduleAppleAuDeferredLayoutSync();
    }
}

void VantrelAudioProcessorEditor::resized()
{
    uiScale = scaleForPercent();
    const auto nominal = nominalSize();
    if (! isAudioUnitWrapper())
    {
        // Outside Audio Unit wrappers a window smaller than nominal is grown back, and layout
        // waits for the resized call that setSize triggers.
        if (getWidth() < nominal.getWidth() || getHeight() < nominal.getHeight())
        {
            setSize (std::max (getWidth(), nominal.getWidth()), std::max (getHeight(), nominal.getHeight()));
            return;
        }
    }
    else if (auHolderSync.isNudging())
    {
        return;
    }

    // The window's fit over the nominal size: a 600x600 window at uiScale 1 gives min(1.5, 2.26) =
    // 1.5.
    fitScale = std::min ((float) getWidth() / (layout::kCanvasWidth * uiScale), (float) getHeight() / (layout::kCanvasHeight * uiScale));
    // Zero, negative, NaN or huge ratios fall back to 1.
    if (! (fitScale > 0.0f) || fitScale > 1.0e6f)
        fitScale = 1.0f;
    const float s = totalScale();
    looks.programPageModeCombo.setScale (std::max (uiScale, 1.0f));
    looks.standaloneLoopCombo.scale = s;

    // Centres the scaled canvas: at scale 1.5 in 600x600 it is 600x399, so x = 0 and y = (600 -
    // 399) / 2 = 100.
    int x = std::max (0, (getWidth() - juce::roundToInt (layout::kCanvasWidth * s)) / 2);
    int y = std::max (0, (getHeight() - juce::roundToInt (layout::kCanvasHeight * s)) / 2);
    // In the Apple Audio Unit host the canvas is pinned to the top left.
    if (isAppleAudioUnitHost())
        x = y = 0;
    // The bounds stay logical; the transform scales them and puts the canvas at (x, y).
    contentRoot.setBounds (layout::canvas);
    contentRoot.setTransform (juce::AffineTransform::scale (s).translated ((float) x, (float) y));

    for (auto* page : pages())
        page->setBounds (page->isVisible() ? layout::canvas : juce::Rectangle<int>());
    presetControls->mainCombo.setBounds (settingsOpen ? juce::Rectangle<int>() : layout::main::presetCombo());
    presetControls->bar.setBounds (settingsOpen ? layout::settings::presetBar : juce::Rectangle<int>());
    automationPanel->updateLayout();
    eqSettingsButton.setBounds (settingsOpen ? layout::settings::eqSettingsButton : juce::Rectangle<int>());
    filterSettingsButton.setBounds (settingsOpen ? layout::settings::filterSettingsButton : juce::Rectangle<int>());
    midiLearn->layoutIndicator();
    tooltips->setBounds (getLocalBounds());
    tooltips->setUiScale (uiScale);
}

juce::Rectangle<int> VantrelAudioProcessorEditor::logicalRectToEditor (juce::Rectangle<int> rect) const
{
    // Goes through the canvas transform, so the result includes its scale and offset.
    return getLocalArea (&contentRoot, rect);
}

juce::Point<float> VantrelAudioProcessorEditor::editorPointToLogical (juce::Point<float> point) const
{
    return contentRoot.getLocalPoint (this, point);
}

//==============================================================================
// Timer

void VantrelAudioProcessorEditor::updateEditorTimerRate()
{
    // Settings pages and the open panel keep the animating rate; on the main page the meter rate
    // wins when either option is on, else moving automation or a visible glow animates, else the
    // idle rate applies.
    int rate = kAnimatingRateHz;
    if (! settingsOpen && ! automationPanelOpen)
    {
        if (! isAutomationMoving (vantrelProcessor.getAutomationLanes()))
            rate = clipGlow > kClipGlowVisible ? kAnimatingRateHz : kIdleRateHz;
        if (showMainFilterGainUi || showMainResonanceUi)
            rate = kMeterRateHz;
    }
    if (rate != timerRateHz)
    {
        timerRateHz = rate;
        startTimerHz (rate);
    }
}

void VantrelAudioProcessorEditor::timerCallback()
{
    // exchange reads and clears the processor's flag in one step, so each clip it flags lights the
    // glow once.
    const bool clipped = vantrelProcessor.meters.outputClipped.exchange (false);
    // A clip sets the glow to 1; otherwise it decays by 0.88 per tick.
    clipGlow = clipped ? 1.0f : clipGlow * kClipGlowDecay;
    clampedClipGlow = juce::jlimit (0.0f, 1.0f, clipGlow);
    const bool stripShown = showMainFilterGainUi && ! automationPanelOpen;
    // The power toggles' glow is drawn 1.65 times wider on the main page unless the gain strip is
    // shown.
    glowWidthFactor = settingsOpen || stripShown ? 1.0f : 1.65f;
    looks.powerSectionToggle.glow = clampedClipGlow;
    looks.powerSectionToggle.glowWidthFactor = glowWidthFactor;
    filterPage->clipGlow = clampedClipGlow;

    // While the glow is visible only the glowing controls repaint, each tick.
    if (clipGlow > kClipGlowVisible)
    {
        mainPage->eqPowerButton.repaint();
        mainPage->filterPowerButton.repaint();
        if (isShowingSettingsPage (filterSettingsPage))
            filterPage->repaint (filterPage->outputGainKnob.getBounds().expanded (0, 20));
    }
    programPage->setTitleGlow (isShowingSettingsPage (programSettingsPage) ? clampedClipGlow : 0.0f);

    updateEditorTimerRate();
    syncSectionPowerUi();
    // The standalone flag comes with prepareToPlay, which may run after the editor opened.
    programPage->setMidiLearnAvailable (midiLearn->isAvailable());
    midiLearn->layoutIndicator();
    // The panel follows the processor only while the main page is up.
    if (! settingsOpen)
        automationPanel->refreshFromProcessor();

    if (! settingsOpen && ! automationPanelOpen && showMainFilterGainUi)
        mainPage->filterGainStrip.updateMeter (clampedClipGlow);
    if (! settingsOpen && ! automationPanelOpen && showMainResonanceUi)
    {
        auto& resonance = filterPage->resonanceKnob;
        // The main resonance knob mirrors the filter page's knob without notification, so no
        // change is sent back to the parameter.
        mainPage->mainResonanceKnob.setValue (resonance.getValue(), juce::dontSendNotification);
        mainPage->setResonanceReadout (resonance.getTextFromValue (resonance.getValue()));
    }
    // Both pages follow parameter changes on every tick, even while hidden.
    eqPage->followParameters();
    filterPage->followParameters();
    if (isShowingSettingsPage (filterSettingsPage))
        filterPage->refreshCaptions();
    tooltips->timerTick();
}

//==============================================================================
// Audio Unit holders

void VantrelAudioProcessorEditor::visibilityChanged()
{
    // The holder sync is told each time the editor becomes visible again.
    if (isShowing())
        auHolderSync.editorShown();
}

//==============================================================================
// Drawing and the pointer

void VantrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (colours::black);
}

void VantrelAudioProcessorEditor::mouseUp (const juce::MouseEvent& e)
{
    // A press that ended a drag is not a click and does not toggle settings.
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    // The point is mapped through the canvas transform, so the top strip is hit-tested in logical
    // units at any scale.
    const auto logical = editorPointToLogical (e.position).toInt();
    if (layout::settingsToggleStrip.contains (logical))
        toggleSettingsOpen();
}
} // namespace vantrel
