#include "exporter/exporter_run.h"

#include "exporter/credentials.h"
#include "exporter/device_settings.h"
#include "exporter/exporter_config.h"
#include "exporter/exporter_log.h"
#include "exporter/exporter_options.h"
#include "exporter/exporter_server.h"
#include "platform/registry_store.h"
#include "reader/interrupt_watch.h"
#include "snmplib/QvReporting.h"
#include "startup/startup.h"

#include <QCoreApplication>

#include <exception>
#include <filesystem>
#include <ostream>

namespace exporter {

int RunExporter(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    ExporterOptions options;
    switch (ParseExporterOptions(arguments, options, out, err)) {
    case OptionsOutcome::Run:
        break;
    case OptionsOutcome::Done:
        return 0;
    case OptionsOutcome::WrongUsage:
        return 2;
    }
    SetLogLevel(options.Level);
    // The library shows no message box here: what it would show is logged.
    QvSetMessageBoxHook(
        [](QWidget*, const std::string& text, const std::string&) { Log(LogLevel::Warn, text); });

    try {
        ExporterConfig config;
        if (!options.ConfigFile.empty())
            config = LoadExporterConfig(options.ConfigFile);
        Credentials credentials;
        if (!config.CredentialsFile.empty())
            credentials = Credentials::Load(config.CredentialsFile);

        TModuleStartup startup { platform::RegistryStore(config.RegistryFile.empty()
                ? platform::RegistryStore::defaultFile()
                : std::filesystem::path(config.RegistryFile)) };
        startup.InitialiseLibrary();
        startup.ReadHelpPath();
        startup.LoadMessageFiles();
        startup.ReadConfigurationDirectory();
        DeviceSettings devices(startup, std::move(credentials), options.MaxRepetitions);

        ExporterServer server(options, devices);
        std::string why;
        const quint16 port = server.Listen(why);
        if (port == 0) {
            Log(LogLevel::Error, why);
            return 1;
        }
        // SIGTERM (systemd's stop) and Ctrl+C end the loop: the probes in
        // flight go with the server, their connections unanswered.
        const TInterruptWatch stop([](int signalNumber) {
            Log(LogLevel::Info, "stopping on signal " + std::to_string(signalNumber));
            QCoreApplication::quit();
        });
        Log(LogLevel::Info, "listening on " + options.ListenAddress + " (port " + std::to_string(port) + ")");
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        Log(LogLevel::Error, error.what());
        return 1;
    }
}

} // namespace exporter
