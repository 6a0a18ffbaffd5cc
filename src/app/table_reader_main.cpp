#include "reader/table_reader.h"
#include "startup/argument_scrub.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("arx-7300-02-table");
    QCoreApplication::setApplicationVersion(ARX_PROJECT_VERSION);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ScrubPasswordArguments(argc, argv);
    return RunTableReader(arguments, std::cout, std::cerr);
}
