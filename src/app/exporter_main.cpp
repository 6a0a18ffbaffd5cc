#include "exporter/exporter_run.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("arx-7300-02-exporter");
    QCoreApplication::setApplicationVersion(ARX_PROJECT_VERSION);
    return exporter::RunExporter(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
