import { AuthCallbackScreen } from '../../accounts/AuthCallbackScreen';

export default AuthCallbackScreen;
