// placeholder so the part builds before its first source lands
