import { API_BASE_URL } from '../buildInfo';
import type { BackendBuild } from './backendBuild';
import { DOWNLOAD_PAGE, inPlaceUpdater, openUpdatePage, updateLinksFor } from './updates';

const host = vi.hoisted(() => ({
  shell: null as null | { updateNow: () => Promise<void>; openInBrowser: (url: string) => void },
  os: 'Linux',
}));
vi.mock('../../shell', () => ({ desktopShell: () => host.shell, desktopOs: () => host.os }));

const backend: BackendBuild = {
  version: '2.0.0',
  changeset: 950,
  display: '2.0.0 (950)',
  breakingBefore: 0,
  compatibleFrom: 900,
  updateLinks: { linux: 'https://get.example.com/linux', mac: 'https://get.example.com/mac' },
};

afterEach(() => {
  host.shell = null;
});

describe('update links', () => {
  it.each([
    ['a plain browser', false, 'Linux', DOWNLOAD_PAGE],
    ['the host on Linux', true, 'Linux', 'https://get.example.com/linux'],
    ['the host on Windows, which has no link of its own', true, 'Windows', DOWNLOAD_PAGE],
  ])('in %s', (_name, inHost, os, primary) => {
    host.shell = inHost ? { updateNow: vi.fn(), openInBrowser: vi.fn() } : null;
    host.os = os;
    expect(updateLinksFor(backend)).toEqual({ primary, fallback: `${API_BASE_URL}/download` });
  });

  it('offers the in-place update only inside the host', () => {
    expect(inPlaceUpdater()).toBeNull();
    host.shell = { updateNow: vi.fn(), openInBrowser: vi.fn() };
    expect(inPlaceUpdater()).not.toBeNull();
  });

  it.each([
    ['https://get.example.com/x', true],
    ['http://127.0.0.1:8787/download', true],
    ['http://get.example.com/x', false],
    ['javascript:alert(1)', false],
  ])('opens %s only when it is safe: %s', (url, opened) => {
    const openInBrowser = vi.fn();
    host.shell = { updateNow: vi.fn(), openInBrowser };
    expect(openUpdatePage(url)).toBe(opened);
    expect(openInBrowser).toHaveBeenCalledTimes(opened ? 1 : 0);
  });
});
