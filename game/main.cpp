// Temporary entry point; replaced by the demo driver below once it lands.
int main() { return 0; }
