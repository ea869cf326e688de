// Does nothing; exists for the version note that the build adds to it.
int main() { return 0; }
