// Zentravo, the player.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::puts("Zentravo: the player's main window is not there yet; the tools are: ./run.sh jointra | snipvel");
    return 0;
}
