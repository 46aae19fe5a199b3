#include "engine/app/app.h"

int main(int c, char** v) { return engine::runApp(c, v); }
