// Vantor's entry point: everything else lives in the game library.
int vantor_main(int argc, char **argv);

int main(int argc, char **argv)
{
    return vantor_main(argc, argv);
}
