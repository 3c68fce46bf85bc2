// Vantor's entry point: everything else lives in the game library.
int vantor_main();

int main(int, char **)
{
    return vantor_main();
}
