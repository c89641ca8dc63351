// Entry point; the menu loop is being built.
int main() { return 0; }
