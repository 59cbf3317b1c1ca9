# Sphinx settings of the user guide. docs/guide/CMakeLists.txt builds each
# language on its own (-D language=en|fr, with the product's name and
# release); everything the pages need is in the output folder: the classic
# theme that ships with Sphinx, no web font, no remote asset.
project = "LIGNOVAR"
author = "The LIGNOVAR developers"
html_theme = "classic"
html_show_sphinx = False
html_show_copyright = False
html_copy_source = False
html_show_sourcelink = False
html_domain_indices = False
html_use_index = False
highlight_language = "none"
# Names and texts are shown as the program writes them (straight quotes).
smartquotes = False
html_static_path = ["_static"]
html_css_files = ["guide.css"]
# Pictures, example files and the generated pieces (included by the pages)
# are copied beside the pages at build time.
exclude_patterns = ["shots", "examples", "generated"]
