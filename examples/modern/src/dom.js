// The JSX factory of this example: JSX elements become DOM elements directly.
export function h(tag, props, ...children) {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(props ?? {})) {
        if (name.startsWith("on"))
            element.addEventListener(name.slice(2).toLowerCase(), value);
        else
            element.setAttribute(name === "className" ? "class" : name, value);
    }
    for (const child of children.flat())
        element.append(child instanceof Node ? child : document.createTextNode(String(child)));
    return element;
}
