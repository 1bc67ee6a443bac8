// The standalone application: the framework's standalone window and plug-in holder around the
// processor, with Vantrel's settings file, its migration and the quit sequence.

#include "platform/PlatformFolders.h"
#include "standalone/QuitSignals.h"
#include "standalone/SettingsMigration.h"
#include "standalone/StandaloneSettings.h"

#include <juce_audio_plugin_client/utility/juce_IncludeModuleHeaders.h>

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
class VantrelStandaloneFilterApp : public juce::JUCEApplication
{
public:
    VantrelStandaloneFilterApp()
    {
        appProperties.setStorageParameters (vantrel::platform::standaloneSettingsOptions());
        vantrel::migrateLegacySettingsFile (vantrel::platform::legacyStandaloneSettingsFile(),
                                            vantrel::platform::standaloneSettingsFile());
        // Opens the per-user file, so only once an older one has moved into its place.
        allUsersSettings = vantrel::attachAllUsersSettings (appProperties);
    }

    const juce::String getApplicationName() override { return "Vantrel"; }
    const juce::String getApplicationVersion() override { return "1.1.2"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    // The holder used when there is no display: settings not owned, no preferred device or
    // channel layout (the processor's stereo buses decide), MIDI inputs only as the user enables them.
    std::unique_ptr<juce::StandalonePluginHolder> createPluginHolder()
    {
        return std::make_unique<juce::StandalonePluginHolder> (appProperties.getUserSettings(), false, juce::String(), nullptr,
                                                               juce::Array<juce::StandalonePluginHolder::PluginInOuts>(),
                                                               false);
    }

    void initialise (const juce::String&) override
    {
        // Ended from outside (a terminal, a logout, a closed terminal), the app quits as on a
        // quit request: state saved first.
        quitSignals = std::make_unique<vantrel::QuitSignals> ([this] { systemRequestedQuit(); });

        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            pluginHolder = createPluginHolder();
            return;
        }

        // The window builds its holder from the same arguments as createPluginHolder.
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(), false, juce::String(), nullptr,
            juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false);
        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        // A windowless run ends by signal rather than by the close button; keep its state too.
        if (pluginHolder != nullptr)
            pluginHolder->savePluginState();
        pluginHolder = nullptr;
        mainWindow = nullptr;
        appProperties.saveIfNeeded();
        // Last, so that a second signal during the saves above cannot end the app half way.
        quitSignals = nullptr;
    }

    void systemRequestedQuit() override
    {
        if (pluginHolder != nullptr)
            pluginHolder->savePluginState();
        if (mainWindow != nullptr)
            mainWindow->getPluginHolder()->savePluginState();
        quit();
    }

private:
    std::unique_ptr<juce::PropertiesFile> allUsersSettings; // outlives appProperties, which reads through it
    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<juce::StandalonePluginHolder> pluginHolder;
    std::unique_ptr<vantrel::QuitSignals> quitSignals;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new VantrelStandaloneFilterApp();
}
