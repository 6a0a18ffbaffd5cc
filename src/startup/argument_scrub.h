#pragma once

// The host hands the SNMPv3 passwords over as launch switches (/A and /P),
// where every local user could read them in ps or /proc/<pid>/cmdline for as
// long as the program runs. Once the program holds its own copy of the
// arguments, it overwrites the passwords in the process's argument memory,
// in place, with 'x': the command line then shows "/Axxxxxx".
//
// Every argument that holds "/A" or "/P" and no address switch ("/I") has
// everything after the first of the two overwritten: whichever switch the
// start-up takes from the argument, its value lies there. The program name
// (argv[0]) is left alone.
void ScrubPasswordArguments(int argc, char** argv);
