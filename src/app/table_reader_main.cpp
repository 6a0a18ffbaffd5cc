#include "shell/TableReader.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("arx-7300-02-table");
    QCoreApplication::setApplicationVersion(ARX_PROJECT_VERSION);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunTableReader(arguments, std::cout, std::cerr);
}
