/*
 * Hands the arguments to qv::startup and exits with the status it returns.
 */
#include "shell/startup.h"

int main(int argc, char** argv) { return qv::startup(argc, argv); }
