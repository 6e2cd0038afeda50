// Placeholder entry point until the game core lands.
int main()
{
	return 0;
}
